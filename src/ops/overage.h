// Dump overage: players older than a cutoff age leave the roster for a database file of
// their own; their slots become empty and every other slot keeps its place.
#pragma once

#include <cstdint>
#include <string>

#include "data/file_keeper.h"
#include "data/records.h"

namespace qvr {

// The database record of a player taken off the roster: rested and without salary.
TDrsPlayer OverageRecord(const TRosPlayer& player);

// Walks the first N x 50 slots of the roster at `path` (N the number of records in the team
// file of the same base name). A slot whose age is above `cutoff` is written to `outputPath`
// (created anew) and becomes 86 zero bytes; the others stay. Slots after the first N x 50 are
// kept unchanged after them. The roster is rewritten only after it was read to its end.
// `keeper` keeps the roster and an earlier output as they were.
void DumpOverage(const std::string& path, uint8_t cutoff, const std::string& outputPath, FileKeeper& keeper);

}  // namespace qvr
