// The league leaders: the best skaters and goalies in each figure, ranked with shared places
// for ties, goalies only among those who played enough for the awards to rank them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reports/award_candidate.h"
#include "site/league.h"

namespace qvr::site {

inline constexpr size_t kLeaderRows = 10;

// A goalie's goals-against average and save percentage as the awards compute them, from the
// figures the awards keep of him. Where the quotient has no value (no games, no minutes
// played, no shots faced) the awards count 0; a page shows nothing, and ranks nobody by it.
TAwardCandidate GoalieFigures(const TRosPlayer& player);
std::optional<double> GoalsAgainstAverageOf(const TAwardCandidate& goalie);
std::optional<double> SavePercentageOf(const TAwardCandidate& goalie);
// As a page shows them: "2.35", ".912", or a dash where there is no value.
std::string AverageText(const TAwardCandidate& goalie);
std::string SaveText(const TAwardCandidate& goalie);

struct Leader {
  PlayerRef player;
  size_t place = 0;    // from 1; players with equal figures share one
  std::string figure;  // as the table shows it
};

struct LeaderTable {
  std::string title;    // "Goals"
  std::string heading;  // the figure's column: "G"
  std::string nobody;   // what the table says when it ranks nobody
  std::vector<Leader> leaders;  // at most kLeaderRows, best first, ties in roster order
  size_t moreTied = 0;          // players left out who tie with the last one shown
  // Whether the figure counts something, so that 0 of it leads in nothing: goals, hits, wins.
  bool zeroIsNone = false;
  bool Leads(const Leader& leader) const { return !zeroIsNone || leader.figure != "0"; }
};

// Whether any player of the season's teams has a figure of the season: games, goals, points,
// minutes, hits, an award score. Before the first game every figure is 0, nobody leads in
// anything and no award has a candidate.
bool AnyGamesPlayed(const SiteSeason& season);

inline constexpr const char* kNoGamesYet = "No games played yet.";

// The goalies the awards rank: those who played at least a quarter of the most minutes any
// goalie played, rounded to the nearest minute (halves to even).
struct GoalieThreshold {
  int64_t mostMinutes = 0;
  int64_t minutes = 0;
};
GoalieThreshold GoalieThresholdOf(const SiteSeason& league);

// Goals, assists, points, plus/minus, penalty minutes and hits, among every player who is not
// a goalie.
std::vector<LeaderTable> SkaterLeaders(const SiteSeason& league);

// Wins, goals-against average, save percentage and shutouts among the goalies at or above the
// threshold. An average needs minutes played and a percentage needs shots faced: a goalie
// without them has no such figure and is not ranked by it.
std::vector<LeaderTable> GoalieLeaders(const SiteSeason& league);

}  // namespace qvr::site
