#include "reports/awards.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "data/records.h"
#include "data/text.h"
#include "data/text_file.h"
#include "reports/ranking.h"

namespace qvr {

namespace {

using Candidates = std::vector<TAwardCandidate>;
using Filter = std::function<bool(const TAwardCandidate&)>;

// The first three candidates of a ranked list that pass `filter`.
Candidates FirstPlaces(const Candidates& table, const Ranking& ranked, const Filter& filter = {}) {
  Candidates placed;
  for (const uint32_t position : ranked) {
    if (placed.size() == kAwardPlaces) break;
    if (!filter || filter(table[position])) placed.push_back(table[position]);
  }
  return placed;
}

bool IsGoalie(const TAwardCandidate& c) { return c.Position == kGoalie; }

// The goalies who played at least a quarter of the most minutes any goalie played, in load order.
Candidates QualifyingGoalies(const Candidates& candidates) {
  int most = 0;
  for (const TAwardCandidate& c : candidates) {
    if (IsGoalie(c) && c.GoalieMinutes > most) most = c.GoalieMinutes;
  }
  const int64_t threshold = Round(static_cast<long double>(most) * 0.25L);
  Candidates goalies;
  for (const TAwardCandidate& c : candidates) {
    if (IsGoalie(c) && c.GoalieMinutes >= threshold) goalies.push_back(c);
  }
  return goalies;
}

// Sets each goalie's rank sum to his place (from 1) in the list's present order, or adds it.
void SetPlaces(Candidates& goalies, const Ranking& list) {
  for (size_t k = 0; k < list.size(); ++k) goalies[list[k]].RankSum = static_cast<int32_t>(k + 1);
}

void AddPlaces(Candidates& goalies, const Ranking& list) {
  for (size_t k = 0; k < list.size(); ++k) goalies[list[k]].RankSum += static_cast<int32_t>(k + 1);
}

struct GoalieAwards {
  Candidates byAverage;  // by goals-against average
  Candidates byRanks;    // by the sum of the save-percentage, average and shutout places
};

GoalieAwards RankGoalies(const Candidates& candidates) {
  Candidates goalies = QualifyingGoalies(candidates);
  Ranking list = TableOrder(goalies.size());
  SortBySavePct(goalies, list);
  SetPlaces(goalies, list);
  SortByGaa(goalies, list);
  GoalieAwards awards;
  awards.byAverage = FirstPlaces(goalies, list);
  AddPlaces(goalies, list);
  SortByShutouts(goalies, list);
  AddPlaces(goalies, list);
  SortByRankSum(goalies, list);
  awards.byRanks = FirstPlaces(goalies, list);
  return awards;
}

using Pick = bool (*)(const TAwardCandidate&);
using KeyOf = int (*)(const TAwardCandidate&);

// The lowest key down to which a ranking by `keyOf` must go for every filter to find its places:
// the key of the last of the best candidates each filter lets through. Nothing when a filter
// lets fewer through than there are places: then only the whole ranking will do.
std::optional<int> LeastKeyOfPlaces(const Candidates& candidates, KeyOf keyOf, const std::vector<Pick>& filters) {
  // The best keys each filter let through so far, highest first.
  std::vector<std::vector<int>> best(filters.size());
  for (const TAwardCandidate& c : candidates) {
    const int key = keyOf(c);
    for (size_t f = 0; f < filters.size(); ++f) {
      std::vector<int>& keys = best[f];
      if ((keys.size() == kAwardPlaces && key <= keys.back()) || !filters[f](c)) continue;
      if (keys.size() == kAwardPlaces) keys.pop_back();
      keys.insert(std::upper_bound(keys.begin(), keys.end(), key, std::greater<>()), key);
    }
  }
  int least = std::numeric_limits<int>::max();
  for (const std::vector<int>& keys : best) {
    if (keys.size() < kAwardPlaces) return std::nullopt;
    least = std::min(least, keys.back());
  }
  return least;
}

// `list` ranked by `sort`; or, where that is enough for every filter's places and is a small
// part of the list, only the start of that ranking, which `first` makes: the candidates whose
// key is at least the least one needed, ranked exactly as in the whole, so that the places
// taken from it are the same.
Ranking RankedForPlaces(const Candidates& candidates, Ranking list, KeyOf keyOf,
                        void (*sort)(const Candidates&, Ranking&),
                        Ranking (*first)(const Candidates&, const Ranking&, int), const std::vector<Pick>& filters) {
  // Following a few candidates through the sort costs a sort of them at every gap: for more
  // than this part of the list, the whole sort is cheaper.
  constexpr size_t kFewOf = 64;
  if (const std::optional<int> least = LeastKeyOfPlaces(candidates, keyOf, filters)) {
    const auto ranked = static_cast<size_t>(
        std::count_if(candidates.begin(), candidates.end(), [&](const TAwardCandidate& c) { return keyOf(c) >= *least; }));
    if (ranked <= candidates.size() / kFewOf) return first(candidates, list, *least);
  }
  sort(candidates, list);
  return list;
}

bool Anyone(const TAwardCandidate&) { return true; }
bool Defenceman(const TAwardCandidate& c) { return c.Position == kDefence; }
bool Rookie(const TAwardCandidate& c) { return c.IsRookie; }
bool Skater(const TAwardCandidate& c) { return !IsGoalie(c); }

}  // namespace

std::vector<AwardResult> SelectAwards(const Candidates& candidates) {
  // Every award ranks its own copy of the table in load order. Awards that sort by the same
  // order therefore see the same ranking, which is made once, as far as their places need it.
  const Ranking byScore = RankedForPlaces(candidates, TableOrder(candidates.size()), AwardScoreOf, SortByAwardScore,
                                          FirstByAwardScore, {Anyone, Defenceman, Rookie});
  Ranking byGoals = TableOrder(candidates.size());
  SortByGoals(candidates, byGoals);
  const Ranking byPoints = RankedForPlaces(candidates, byGoals, PointsOf, SortByPoints, FirstByPoints, {Skater});
  GoalieAwards goalies = RankGoalies(candidates);

  return {
      {"---      KELM TROPHY      ---", FirstPlaces(candidates, byScore)},
      {"---     MIRTAN TROPHY     ---", FirstPlaces(candidates, byScore, Defenceman)},
      {"---     DOLMAR TROPHY     ---", std::move(goalies.byRanks)},
      {"--- GRANVOLDSTRAAK TROPHY ---", FirstPlaces(candidates, byGoals, Skater)},
      {"---    TORVENIK TROPHY    ---", FirstPlaces(candidates, byPoints, Skater)},
      {"---     PEMBRO TROPHY     ---", FirstPlaces(candidates, byScore, Rookie)},
      {"---    BALSTERO TROPHY    ---", std::move(goalies.byAverage)},
  };
}

void WriteAwards(const std::string& roster, const std::string& awardsPath, FileKeeper& keeper) {
  const std::vector<AwardResult> awards = SelectAwards(LoadAwardCandidates(roster));
  TextFile file(awardsPath);
  for (const AwardResult& award : awards) {
    file.WriteLine(award.header);
    file.WriteLine();
    // A place nobody fills stays an empty line, so every award keeps its three.
    for (size_t place = 0; place < kAwardPlaces; ++place) {
      std::string line;
      if (place < award.placed.size()) {
        const TAwardCandidate& c = award.placed[place];
        line = TrimmedText(std::string_view(c.Name, sizeof c.Name)) + ", " + RawText(c.TeamName, sizeof c.TeamName);
      }
      file.WriteLine(line);
    }
    file.WriteLine();
  }
  file.Commit(keeper);
}

}  // namespace qvr
