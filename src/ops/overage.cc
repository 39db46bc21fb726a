#include "ops/overage.h"

#include <vector>

#include "data/batch.h"
#include "data/record_file.h"
#include "data/team_table.h"
#include "ops/conversion.h"

namespace qvr {

TDrsPlayer OverageRecord(const TRosPlayer& player) {
  TDrsPlayer record = ToDatabaseRecord(player);
  record.Player.Condition = 100;
  record.Player.Salary = 0;
  return record;
}

void DumpOverage(const std::string& path, uint8_t cutoff, const std::string& outputPath) {
  RecordFile roster = OpenRecordFile(path, kRosRecordSize);
  RecordFile overAge = CreateRecordFile(outputPath, kDrsRecordSize);
  const uint64_t slots = uint64_t{LoadTeamTable(path).size()} * kSlotsPerTeam;
  std::vector<TRosPlayer> kept;
  kept.reserve(roster.count());
  for (uint64_t k = 0; k < slots; ++k) {
    TRosPlayer& slot = kept.emplace_back();
    ReadRecord(roster, slot);
    if (slot.Age > cutoff) {
      WriteRecord(overAge, OverageRecord(slot));
      slot = TRosPlayer{};
    }
  }
  // Slots that no team in the team file owns are not the dump's business, but they hold
  // players all the same: they go back as they were.
  while (!AtEnd(roster)) ReadRecord(roster, kept.emplace_back());
  CloseRecordFile(roster);
  CloseRecordFile(overAge);
  RewriteAllRecords<TRosPlayer>(path, kept, KeepEvery<TRosPlayer>);
}

}  // namespace qvr
