#include "site/standings.h"

#include <algorithm>
#include <charconv>

#include "site/html.h"

namespace qvr::site {

std::optional<ResultScoring> ReadResultScoring(std::string_view text, std::string& problem) {
  ResultScoring scoring;
  size_t at = 0;
  for (size_t i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? text.find(',', at) : text.size();
    if (end == std::string_view::npos) {
      problem = "give the three result counts' names and points, as W=2,L=0,T=1";
      return std::nullopt;
    }
    const std::string_view part = text.substr(at, end - at);
    const size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    int points = -1;
    const std::string_view number = equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
    const auto read = std::from_chars(number.data(), number.data() + number.size(), points);
    if (name.empty() || name.size() > 12 || read.ec != std::errc() || read.ptr != number.data() + number.size() ||
        points < 0 || points > 99) {
      problem = "\"" + std::string(part) + "\" is not a name of at most 12 characters with its points from 0 to 99, as W=2";
      return std::nullopt;
    }
    scoring.names[i] = std::string(name);
    scoring.points[i] = points;
    at = end + 1;
  }
  return scoring;
}

std::string ScoringText(const ResultScoring& scoring) {
  std::string text;
  for (size_t i = 0; i < 3; ++i) text += (i > 0 ? "," : "") + scoring.names[i] + "=" + std::to_string(scoring.points[i]);
  return text;
}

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
  if (s.games > 0 && most > 0) s.share = static_cast<double>(s.points) / static_cast<double>(s.games * most);
  for (size_t slot = 0; slot < team.slots; ++slot) {
    const TRosPlayer& p = season.At({t, slot});
    if (IsEmpty(p)) continue;
    if (p.Position != kGoalie) {
      s.goalsFor += p.Goals;
      continue;
    }
    s.goalsAgainst += GoalsAgainst(p);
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
