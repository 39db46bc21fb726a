// The load-everything-then-rewrite pattern of the in-place edits: a whole file becomes a
// working copy, is changed in memory, and is written back atomically.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

// Every whole record of a file, and the bytes after the last one, which a rewrite keeps.
template <class Record>
struct WorkingCopy {
  std::vector<Record> records;
  std::string tail;
};

// Reads every whole record of the file, applying `edit` to each as it is loaded.
template <class Record>
WorkingCopy<Record> LoadAllRecords(const std::string& path, const std::function<void(Record&)>& edit = {}) {
  RecordReader file(path, sizeof(Record));
  WorkingCopy<Record> copy;
  // All at once: a record at a time cost as much again as reading the file.
  copy.records.resize(static_cast<size_t>(file.count()));
  file.ReadMany(copy.records.data(), copy.records.size());
  if (edit) {
    for (Record& record : copy.records) edit(record);
  }
  copy.tail = file.Tail();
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

// Writes the elements of `copy` that `keep` keeps, in order, and then its tail, as the new
// contents of `path`. `handled` is told after each element, written or skipped. The file holds
// either its old bytes or all of its new ones, whatever happens on the way.
template <class Record>
void RewriteAllRecords(const std::string& path, const WorkingCopy<Record>& copy, const KeepRule<Record>& keep,
                       const std::function<void()>& handled = {}) {
  RecordReplacement file(path, sizeof(Record));
  // Each run of kept records goes out in one write.
  const Record* run = copy.records.data();
  const Record* const end = run + copy.records.size();
  for (const Record* record = run; record != end; ++record) {
    if (!keep(*record)) {
      file.WriteMany(run, static_cast<size_t>(record - run));
      run = record + 1;
    }
    if (handled) handled();
  }
  file.WriteMany(run, static_cast<size_t>(end - run));
  file.Commit(copy.tail);
}

// Loads a whole file, edits each record, and writes every record back in its place.
template <class Record>
void EditAllRecords(const std::string& path, const std::function<void(Record&)>& edit) {
  RewriteAllRecords<Record>(path, LoadAllRecords<Record>(path, edit), KeepEvery<Record>);
}

}  // namespace qvr
