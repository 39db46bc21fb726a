// Which record of an old file goes with which record of a new one. Roster slots and teams
// keep their places, so they pair by position; a database may lose records from anywhere and
// gain them at the end, so its records pair by what they hold first.
#pragma once

#include <cstddef>
#include <vector>

#include "examine/league_file.h"
#include "examine/stopping.h"

namespace qvr::examine {

inline constexpr size_t kNoRecord = static_cast<size_t>(-1);

// Records from 0. kNoRecord on one side: only the other file has the record.
struct Pairing {
  size_t oldIndex;
  size_t newIndex;
};

// Every record of both files exactly once, in the order of both files. Stops with Stopped when
// `stop` asks for it.
std::vector<Pairing> PairRecords(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop = {});

}  // namespace qvr::examine
