// Finding a league's own file where the person did not name it: the roster of the league whose
// folder holds a file that was chosen.
#pragma once

#include <string>
#include <vector>

namespace qvr {

// A file found, or why there is not exactly one to take.
struct FoundFile {
  std::string path;  // empty when there is none
  std::string problem;
};

// The roster of the league in the folder of `chosen.front()`: the one roster (.ros, in any case)
// there that has a team file (.tms) of its base name. None, or more than one, is a problem that
// names the folder and the rosters found.
FoundFile LeagueRosterBeside(const std::vector<std::string>& chosen);

}  // namespace qvr
