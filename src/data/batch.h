// The whole-file passes of the in-place edits: a file streamed through an edit a piece at a
// time, or loaded whole as a working copy, changed in memory and written back; either way the
// new contents take the file's place atomically.
#pragma once

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

// --- Streamed: each record edited where it was read, the file never held whole ---------------

// Edits each record of `piece` in place; `edit` says whether the record is kept. The kept ones
// move to the front of the piece, in order. Gives how many were kept.
template <class Record, class Edit>
size_t EditAndKeep(std::span<Record> piece, Edit& edit) {
  size_t kept = 0;
  for (size_t i = 0; i < piece.size(); ++i) {
    if (!edit(piece[i])) continue;
    if (kept != i) piece[kept] = piece[i];
    ++kept;
  }
  return kept;
}

// Writes the records of `in` from where it stands to its end to `out`, in order, each first
// edited by `edit`, which says whether it is kept (bool(Record&)). A piece at a time, in the
// reader's memory: a record is touched by the edit while it is in the cache, and a piece goes
// out in one write.
template <class Record, class Edit>
void CopyEditedRecords(RecordReader& in, RecordWriter& out, Edit edit) {
  for (std::span<Record> piece = in.ReadPiece<Record>(); !piece.empty(); piece = in.ReadPiece<Record>()) {
    out.WriteMany(piece.data(), EditAndKeep(piece, edit));
  }
}

// Rewrites the file at `path` with each of its records edited by `edit`, which says whether it
// is kept, and then the bytes after its last whole record. The file holds either its old bytes
// or all of its new ones, whatever happens on the way; `keeper` keeps the old ones.
template <class Record, class Edit>
void RewriteEachRecord(const std::string& path, FileKeeper& keeper, Edit edit) {
  RecordReader in(path, sizeof(Record));
  RecordReplacement out(path, sizeof(Record));
  CopyEditedRecords<Record>(in, out, edit);
  out.Commit(in.Tail(), keeper);
}

// Edits every record of a file and writes each back in its place. A keeper that watches the
// rewrite is told each piece as it was read and as it is written. A file whose records all
// come out as they were is left as it is, untouched: the new contents are let go of, and the
// keeper has nothing to keep.
template <class Record, class Edit>
void EditAllRecords(const std::string& path, FileKeeper& keeper, Edit edit) {
  RecordReader in(path, sizeof(Record));
  RecordReplacement out(path, sizeof(Record));
  RecordsWatch* const watch = keeper.WatchRewrite(path, sizeof(Record));
  std::vector<Record> before;
  bool changed = false;
  for (std::span<Record> piece = in.ReadPiece<Record>(); !piece.empty(); piece = in.ReadPiece<Record>()) {
    const bool compare = watch != nullptr || !changed;
    if (compare) before.assign(piece.begin(), piece.end());
    for (Record& record : piece) edit(record);
    if (!changed) changed = std::memcmp(before.data(), piece.data(), piece.size_bytes()) != 0;
    if (watch != nullptr)
      watch->Records(reinterpret_cast<const uint8_t*>(before.data()), reinterpret_cast<const uint8_t*>(piece.data()),
                     piece.size());
    out.WriteMany(piece.data(), piece.size());
  }
  const std::string tail = in.Tail();
  if (watch != nullptr) watch->Tail(tail);
  if (changed) out.Commit(tail, keeper);
}

// --- Working copies: the whole file in memory, for a flow that looks at it before it writes ---

// Every whole record of a file, and the bytes after the last one, which a rewrite keeps.
template <class Record>
struct WorkingCopy {
  std::vector<Record> records;
  std::string tail;
};

// The edit of a load that changes nothing.
struct NoEdit {
  template <class Record>
  void operator()(Record&) const {}
};

// Reads every whole record of the file, applying `edit` (void(Record&)) to each as it is
// loaded: a piece at a time, while the piece is in the cache, before it is copied into the
// working copy.
template <class Record, class Edit = NoEdit>
WorkingCopy<Record> LoadAllRecords(const std::string& path, Edit edit = {}) {
  RecordReader file(path, sizeof(Record));
  WorkingCopy<Record> copy;
  copy.records.reserve(static_cast<size_t>(file.count()));
  for (std::span<Record> piece = file.ReadPiece<Record>(); !piece.empty(); piece = file.ReadPiece<Record>()) {
    for (Record& record : piece) edit(record);
    // As plain pointers: the library copies a range of them with one memmove.
    copy.records.insert(copy.records.end(), piece.data(), piece.data() + piece.size());
  }
  copy.tail = file.Tail();
  return copy;
}

// Rosters keep every slot in its place; so do the rewrites that keep all they loaded.
template <class Record>
bool KeepEvery(const Record&) {
  return true;
}

// Database clean-up and merge drop the empty records.
inline bool KeepNonEmpty(const TDrsPlayer& record) { return !IsEmpty(record); }

// Writes the elements of `copy` that `keep` (bool(const Record&)) keeps, in order, and then
// its tail, as the new contents of `path`. `handled` is told after each element, written or
// skipped. The file holds either its old bytes or all of its new ones, whatever happens on the
// way; `keeper` keeps the old ones.
template <class Record, class Keep>
void RewriteAllRecords(const std::string& path, const WorkingCopy<Record>& copy, Keep keep, FileKeeper& keeper,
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
  file.Commit(copy.tail, keeper);
}

}  // namespace qvr
