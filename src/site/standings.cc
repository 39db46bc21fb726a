/*
 * Turns a season's team results and player records into ranked standings, and words the note on
 * teams whose results their goalies' records contradict. Each team is summed up on its own first,
 * and the list is sorted after that. A Standing carries its team's index, since its position in
 * the sorted list no longer tells which team it is.
 */
#include "site/standings.h"

#include <algorithm>

#include "site/html.h"

namespace qvr::site {

namespace {

Standing StandingOf(const SiteSeason& season, size_t t, const ResultScoring& scoring) {
  const SiteTeam& team = season.teams[t];
  Standing s;
  s.team = t;
  int most = 0;
  for (size_t i = 0; i < 3; ++i) {
    s.counts[i] = team.results[i];
    s.games += team.results[i];
    s.points += int64_t{team.results[i]} * scoring.points[i];
    most = std::max(most, scoring.points[i]);
  }
  // Measured against the most that one result can give: with points 2, 0 and 1, results of 40, 30
  // and 12 make 92 of 82 * 2 = 164, about 0.561. Without games, or without a result worth points,
  // it stays unset.
  if (s.games > 0 && most > 0) s.share = static_cast<double>(s.points) / static_cast<double>(s.games * most);
  for (size_t slot = 0; slot < team.slots; ++slot) {
    const TRosPlayer& p = season.At({t, slot});
    if (IsEmpty(p)) continue;
    if (p.Position != kGoalie) {
      s.goalsFor += p.Goals;
      continue;
    }
    s.goalsAgainst += GoalsAgainst(p);
    // In a goalie's record these three fields hold wins, losses and ties, summed here in the order
    // of counts so that Disagrees() can compare them.
    s.goalies[0] += p.Shg;
    s.goalies[1] += p.Gwg;
    s.goalies[2] += p.Gtg;
  }
  return s;
}

}  // namespace

std::vector<Standing> Standings(const SiteSeason& season, const ResultScoring& scoring) {
  std::vector<Standing> standings;
  for (size_t t = 0; t < season.teams.size(); ++t) standings.push_back(StandingOf(season, t, scoring));
  std::stable_sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
    if (a.points != b.points) return a.points > b.points;
    if (a.games != b.games) return a.games < b.games;
    const int64_t da = a.goalsFor - a.goalsAgainst, db = b.goalsFor - b.goalsAgainst;
    if (da != db) return da > db;
    return a.goalsFor > b.goalsFor;
  });
  return standings;
}

// teamNames is indexed by team, not by place, and its names go into the HTML as they stand.
std::string DisagreementNote(const std::vector<Standing>& standings, const std::vector<std::string>& teamNames) {
  std::vector<const Standing*> differing;
  for (const Standing& s : standings) {
    if (s.Disagrees()) differing.push_back(&s);
  }
  if (differing.empty()) return {};
  const auto counts = [](const std::array<int64_t, 3>& c) {
    return NumberText(c[0]) + "\xE2\x80\x93" + NumberText(c[1]) + "\xE2\x80\x93" + NumberText(c[2]);
  };
  std::string note = "<p class=\"note warning\">The team file's results of " + std::to_string(differing.size()) +
                     (differing.size() == 1 ? " team are" : " teams are") +
                     " not what its goalies' own wins, losses and ties add up to: ";
  for (size_t i = 0; i < differing.size(); ++i) {
    const Standing& s = *differing[i];
    if (i > 0) note += "; ";
    note += teamNames[s.team] + " " + counts(s.counts) + " in the team file, " + counts(s.goalies) + " by its goalies";
  }
  return note + ".</p>\n";
}

}  // namespace qvr::site
