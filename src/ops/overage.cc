#include "ops/overage.h"

#include <vector>

#include "data/batch.h"
#include "data/file_error.h"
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

void DumpOverage(const std::string& path, uint8_t cutoff, const std::string& outputPath, FileKeeper& keeper) {
  RecordReader roster(path, kRosRecordSize);
  RecordCreator overAge(outputPath, kDrsRecordSize);
  const uint64_t slots = uint64_t{LoadTeamTable(path).size()} * kSlotsPerTeam;
  // A roster too short for its teams fails as the first missing slot would: before anything
  // is written.
  if (roster.count() < slots) throw FileError(kReadBeyondEnd, path);
  WorkingCopy<TRosPlayer> kept;
  kept.records.reserve(roster.count());
  // Slots that no team in the team file owns are not the dump's business, but they hold
  // players all the same: they go back as they were, and so do the bytes after the last one.
  for (auto piece = roster.ReadPiece<TRosPlayer>(); !piece.empty(); piece = roster.ReadPiece<TRosPlayer>()) {
    const uint64_t first = kept.records.size();  // the slot the piece starts at
    for (size_t i = 0; i < piece.size() && first + i < slots; ++i) {
      if (piece[i].Age <= cutoff) continue;
      overAge.Write(OverageRecord(piece[i]));
      piece[i] = TRosPlayer{};
    }
    kept.records.insert(kept.records.end(), piece.data(), piece.data() + piece.size());
  }
  kept.tail = roster.Tail();
  overAge.Commit(keeper);
  RewriteAllRecords<TRosPlayer>(path, kept, KeepEvery<TRosPlayer>, keeper);
}

}  // namespace qvr
