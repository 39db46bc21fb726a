// The load-everything-then-rewrite pattern of the in-place edits: a whole file becomes a
// working copy, is changed in memory, and is written back atomically.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

// Reads every whole record of the file, applying `edit` to each as it is loaded. A trailing
// part shorter than one record is never read.
template <class Record>
std::vector<Record> LoadAllRecords(const std::string& path, const std::function<void(Record&)>& edit = {}) {
  RecordFile file = OpenRecordFile(path, sizeof(Record));
  std::vector<Record> copy;
  copy.reserve(file.count());
  while (!AtEnd(file)) {
    Record& record = copy.emplace_back();
    ReadRecord(file, record);
    if (edit) edit(record);
  }
  CloseRecordFile(file);
  return copy;
}

// Which elements a rewrite writes back.
template <class Record>
using KeepRule = std::function<bool(const Record&)>;

// Rosters keep every slot in its place; so do the rewrites that keep all they loaded.
template <class Record>
bool KeepEvery(const Record&) {
  return true;
}

// Database clean-up and merge drop the empty records.
inline bool KeepNonEmpty(const TDrsPlayer& record) { return !IsEmpty(record); }

// Writes elements of `copy` that `keep` keeps, in order, as the new contents of `path`.
// `handled` is told after each element, written or skipped. The file holds either its old
// bytes or all of its new ones, whatever happens on the way.
template <class Record>
void RewriteAllRecords(const std::string& path, const std::vector<Record>& copy, const KeepRule<Record>& keep,
                       const std::function<void()>& handled = {}) {
  RecordFile file = ReplaceRecordFile(path, sizeof(Record));
  for (const Record& record : copy) {
    if (keep(record)) WriteRecord(file, record);
    if (handled) handled();
  }
  CloseRecordFile(file);
}

// Loads a whole file, edits each record, and writes every record back in its place.
template <class Record>
void EditAllRecords(const std::string& path, const std::function<void(Record&)>& edit) {
  RewriteAllRecords<Record>(path, LoadAllRecords<Record>(path, edit), KeepEvery<Record>);
}

}  // namespace qvr
