// The standings: each team's result counts scored as the league scores them, ordered by points,
// with its goals for and against, and the teams whose counts their own goalies' do not match.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "site/league.h"

namespace qvr::site {

// "W=2,L=0,T=1", as the command line and a kept season's rules write it.
using seasons::ReadResultScoring;
using seasons::ScoringText;

struct Standing {
  size_t team = 0;
  std::array<int64_t, 3> counts{};
  int64_t games = 0;
  int64_t points = 0;
  std::optional<double> share;  // of the points the games could have given; nothing without games
  int64_t goalsFor = 0;         // the team's skaters' goals
  int64_t goalsAgainst = 0;     // its goalies' goals against
  std::array<int64_t, 3> goalies{};  // its goalies' wins, losses and ties
  bool Disagrees() const { return counts != goalies; }
};

// Every team of the season, most points first; between equals, fewer games, then the better
// goal difference, then more goals, then the team file's order.
std::vector<Standing> Standings(const SiteSeason& season, const ResultScoring& scoring);

// The sentence under the standings that says which teams' counts differ from their goalies'
// own; empty when none does. `teamName` gives a team's escaped name.
std::string DisagreementNote(const std::vector<Standing>& standings, const std::vector<std::string>& teamNames);

}  // namespace qvr::site
