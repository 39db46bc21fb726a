#include "ops/merge.h"

#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

namespace {

void AppendNonEmpty(RecordFile& from, RecordFile& to) {
  TDrsPlayer record;
  while (!AtEnd(from)) {
    ReadRecord(from, record);
    if (!IsEmpty(record)) WriteRecord(to, record);
  }
  CloseRecordFile(from);
}

}  // namespace

void MergeDrs(const std::string& fromPath, const std::string& toPath) {
  // No working copy is needed: the merged records go straight into the replacement, which
  // takes the to-file's place only when it is complete.
  RecordFile to = OpenRecordFile(toPath, kDrsRecordSize);
  RecordFile from = OpenRecordFile(fromPath, kDrsRecordSize);
  RecordFile merged = ReplaceRecordFile(toPath, kDrsRecordSize);
  AppendNonEmpty(to, merged);
  AppendNonEmpty(from, merged);
  CloseRecordFile(merged);
}

}  // namespace qvr
