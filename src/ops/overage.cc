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
  RecordReader roster(path, kRosRecordSize);
  RecordCreator overAge(outputPath, kDrsRecordSize);
  const uint64_t slots = uint64_t{LoadTeamTable(path).size()} * kSlotsPerTeam;
  WorkingCopy<TRosPlayer> kept;
  kept.records.reserve(roster.count());
  for (uint64_t k = 0; k < slots; ++k) {
    TRosPlayer& slot = kept.records.emplace_back();
    roster.Read(slot);
    if (slot.Age > cutoff) {
      overAge.Write(OverageRecord(slot));
      slot = TRosPlayer{};
    }
  }
  // Slots that no team in the team file owns are not the dump's business, but they hold
  // players all the same: they go back as they were, and so do the bytes after the last one.
  while (!roster.AtEnd()) roster.Read(kept.records.emplace_back());
  kept.tail = roster.Tail();
  overAge.Commit();
  RewriteAllRecords<TRosPlayer>(path, kept, KeepEvery<TRosPlayer>);
}

}  // namespace qvr
