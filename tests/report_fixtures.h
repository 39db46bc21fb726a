// Leagues for the report tests: team files and rosters built in code, and the text files the
// reports write, read back whole.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"
#include "fixtures.h"

namespace qvr::test {

// A file's bytes as one string.
std::string ReadText(const std::string& path);

// `lines`, each ended by CR LF.
std::string CrLf(const std::vector<std::string>& lines);

// A roster player with the given name and position and every statistic 0; the rest of his
// bytes are those of Player().
TRosPlayer Clean(const std::string& name, uint8_t position = 0);

// The 50 slots of a team: `players` first, then empty slots.
std::vector<TRosPlayer> TeamSlots(const std::vector<TRosPlayer>& players);

// Writes `teams` to league.tms and, team after team, the 50 slots of each to league.ros.
// Returns the roster's path.
std::string WriteLeague(const ScratchFolder& dir, const std::vector<TTmsTeam>& teams,
                        const std::vector<std::vector<TRosPlayer>>& players);

// Whether a real XML parser reads the file without an error; `diagnostics` gets what it said.
bool WellFormedXml(const std::string& path, std::string& diagnostics);

}  // namespace qvr::test
