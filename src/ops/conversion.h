// Building a new player database from the players on a roster: every non-empty slot of the
// league's teams becomes one unassigned database record, in roster order.
#pragma once

#include <string>

#include "data/file_keeper.h"
#include "data/records.h"

namespace qvr {

// The database record of a roster player: unassigned, the 86 roster bytes unchanged.
inline TDrsPlayer ToDatabaseRecord(const TRosPlayer& player) {
  TDrsPlayer record;
  record.UsedFlag = 0;
  record.Player = player;
  return record;
}

// Reads the first N x 50 slots of the roster at `path` (N the number of records in the team
// file of the same base name) and writes their players to `outputPath`, created anew. The
// roster is opened first, then the output is created, then the team file is read, so a
// missing team file leaves an empty output behind. `keeper` keeps an earlier file of its name.
void RosToDrs(const std::string& path, const std::string& outputPath, FileKeeper& keeper);

}  // namespace qvr
