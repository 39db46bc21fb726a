#include "ops/merge.h"

#include "data/batch.h"
#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

namespace {

void AppendNonEmpty(RecordReader& from, RecordReplacement& to) {
  CopyEditedRecords<TDrsPlayer>(from, to, [](const TDrsPlayer& record) { return KeepNonEmpty(record); });
}

}  // namespace

void MergeDrs(const std::string& fromPath, const std::string& toPath, FileKeeper& keeper) {
  // No working copy is needed: the merged records go straight into the replacement, which
  // takes the to-file's place only when it is complete.
  RecordReader to(toPath, kDrsRecordSize);
  RecordReader from(fromPath, kDrsRecordSize);
  RecordReplacement merged(toPath, kDrsRecordSize);
  AppendNonEmpty(to, merged);
  AppendNonEmpty(from, merged);
  // The to-file's own bytes after its last whole record stay at its end.
  merged.Commit(to.Tail(), keeper);
}

}  // namespace qvr
