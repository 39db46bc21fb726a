#include "ops/conversion.h"

#include <cstdint>

#include "data/record_file.h"
#include "data/team_table.h"

namespace qvr {

void RosToDrs(const std::string& path, const std::string& outputPath) {
  RecordFile roster = OpenRecordFile(path, kRosRecordSize);
  RecordFile database = CreateRecordFile(outputPath, kDrsRecordSize);
  const uint64_t slots = uint64_t{LoadTeamTable(path).size()} * kSlotsPerTeam;
  TRosPlayer slot;
  for (uint64_t k = 0; k < slots; ++k) {
    ReadRecord(roster, slot);
    if (!IsEmpty(slot)) WriteRecord(database, ToDatabaseRecord(slot));
  }
  CloseRecordFile(roster);
  CloseRecordFile(database);
}

}  // namespace qvr
