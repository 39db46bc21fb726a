// A team's moves since the last kept season: who arrived, signed or from another team, and
// who left, released or to another team, each player followed by his career rather than his
// name alone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "site/league.h"

namespace qvr::site {

struct TeamMove {
  size_t career = 0;
  size_t record = 0;  // his record: the roster now for an arrival, the last kept season's for a departure
  // The other team's index (in the other season's team file); npos: the pool, signed or released.
  size_t otherTeam = std::string::npos;
};

struct TeamMoves {
  std::vector<TeamMove> arrived;  // in roster order now
  std::vector<TeamMove> left;     // in roster order then
};

// Nothing to compare with, and so no moves, without a kept season.
TeamMoves MovesOf(const SiteLeague& league, size_t team);

// The team page's section: the moves as two lists.
void MovesSection(std::string& out, const SiteLeague& league, size_t team);

}  // namespace qvr::site
