#include "reports/awards.h"

#include <functional>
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

}  // namespace

std::vector<AwardResult> SelectAwards(const Candidates& candidates) {
  // Every award ranks its own copy of the table in load order. Awards that sort by the same
  // order therefore see the same ranking, which is made once.
  Ranking byScore = TableOrder(candidates.size());
  SortByAwardScore(candidates, byScore);
  Ranking byGoals = TableOrder(candidates.size());
  SortByGoals(candidates, byGoals);
  Ranking byPoints = byGoals;
  SortByPoints(candidates, byPoints);
  GoalieAwards goalies = RankGoalies(candidates);

  const auto notGoalie = [](const TAwardCandidate& c) { return !IsGoalie(c); };
  return {
      {"---      KELM TROPHY      ---", FirstPlaces(candidates, byScore)},
      {"---     MIRTAN TROPHY     ---",
       FirstPlaces(candidates, byScore, [](const TAwardCandidate& c) { return c.Position == kDefence; })},
      {"---     DOLMAR TROPHY     ---", std::move(goalies.byRanks)},
      {"--- GRANVOLDSTRAAK TROPHY ---", FirstPlaces(candidates, byGoals, notGoalie)},
      {"---    TORVENIK TROPHY    ---", FirstPlaces(candidates, byPoints, notGoalie)},
      {"---     PEMBRO TROPHY     ---", FirstPlaces(candidates, byScore, [](const TAwardCandidate& c) { return c.IsRookie; })},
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
