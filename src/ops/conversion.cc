/*
 * Streams the occupied slots of a roster's teams into a new database one record at a time,
 * committing it only after the last slot is read.
 */
#include "ops/conversion.h"

#include <cstdint>

#include "data/record_file.h"
#include "data/team_table.h"

namespace qvr {

void RosToDrs(const std::string& path, const std::string& outputPath, FileKeeper& keeper) {
  RecordReader roster(path, kRosRecordSize);
  RecordCreator database(outputPath, kDrsRecordSize);
  // Widened first, so the product is 64-bit.
  const uint64_t slots = uint64_t{LoadTeamTable(path).size()} * kSlotsPerTeam;
  TRosPlayer slot;
  for (uint64_t k = 0; k < slots; ++k) {
    roster.Read(slot);
    if (!IsEmpty(slot)) database.Write(ToDatabaseRecord(slot));
  }
  database.Commit(keeper);
}

}  // namespace qvr
