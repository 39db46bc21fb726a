// The league's teams as the team file lists them: their order is the order of the 50-slot
// blocks of the roster, and the reports print their names and abbreviations.
#pragma once

#include <string>
#include <vector>

namespace qvr {

struct TeamEntry {
  std::string TeamName;    // the 10 stored bytes, untrimmed
  std::string TeamAbbrev;  // the 3 stored bytes, untrimmed
};

// Team i (from 1) is element i - 1; the team count is the size. Every record counts, also
// one with an empty name, and there is no limit on the number of teams.
using TeamTable = std::vector<TeamEntry>;

// Reads the team file of the same base name as `path` (any league file of the league).
TeamTable LoadTeamTable(const std::string& path);

}  // namespace qvr
