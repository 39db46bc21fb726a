// For the operations that write a new file while they read a league file record by record:
// a failing read must not take with it the records already written to the new file.
#pragma once

#include "data/file_error.h"
#include "data/record_file.h"

namespace qvr {

// Reads the next record of `input` into `record`. When the read fails, the records written
// to `output` so far are put in its file before the failure goes on.
template <class Record>
void ReadKeepingOutput(RecordFile& input, Record& record, RecordFile& output) {
  try {
    ReadRecord(input, record);
  } catch (const FileError&) {
    try {
      CloseRecordFile(output);
    } catch (const FileError&) {
      // The read's failure is the one the person is told about.
    }
    throw;
  }
}

}  // namespace qvr
