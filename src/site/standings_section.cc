// The standings of a season: points as the league scores its results, goals for and against.
#include <algorithm>

#include "site/html.h"
#include "site/page_parts.h"
#include "site/season_sections.h"
#include "site/standings.h"

namespace qvr::site {

namespace {

constexpr const char* kDash = "\xE2\x80\x93";

// The headings stand in the order in which StandingsSection fills a row's cells, with the GM
// column present just when managers is set; a column added here needs its cell there.
std::vector<FigureTable::Heading> StandingsHeadings(const ResultScoring& scoring, bool managers) {
  std::vector<FigureTable::Heading> headings = {
      {"#", "Place", true, "Place"},
      {"Team", "", false, "Team"},
  };
  if (managers) headings.push_back({"GM", "General manager", false, "GM"});
  headings.push_back({"GP", "Games played: the three result counts together", true, "GP"});
  // Names and points come from the scoring passed in: a result named W and worth 2 gets the title
  // "W: 2 points each".
  for (size_t i = 0; i < 3; ++i) {
    const std::string name = TypedText(scoring.names[i]);
    headings.push_back({name, name + ": " + std::to_string(scoring.points[i]) + " points each", true, scoring.names[i]});
  }
  headings.insert(headings.end(), {
                                      {"Pts", "Points", true, "Pts"},
                                      {"Pts%", "Share of the points the games could have given", true, "Pts%"},
                                      {"GF", "Goals for: the goals of the team's skaters", true, "GF"},
                                      {"GA", "Goals against: the goals against of the team's goalies", true, "GA"},
                                      {"Diff", "Goal difference", true, "Diff"},
                                  });
  return headings;
}

}  // namespace

// The season is either the league itself, for the roster now, or one of its kept seasons. The two
// are told apart by address, so a copy of the league passed as the season would lose its GM
// column. A season without teams gets the heading and one sentence, and adds no CSV file.
void StandingsSection(std::string& out, const SiteLeague& league, const SiteSeason& season, std::string_view csvPrefix,
                      CsvFiles* csvs) {
  out += "<h2 id=\"standings\">Standings</h2>\n";
  if (season.teams.empty()) {
    out += "<p>The team file lists no teams.</p>\n";
    return;
  }
  // Scored by the season's own rules rather than the league's present ones, which may differ for a
  // kept season.
  const std::vector<Standing> standings = Standings(season, season.scoring);
  // The managers are the league's now: a kept season's page has none.
  const bool managers = &season == &league && !league.managers.empty();
  FigureTable table(StandingsHeadings(season.scoring, managers), std::string(csvPrefix) + "standings.csv");
  for (size_t place = 0; place < standings.size(); ++place) {
    // The place is the position after sorting, while s.team is the index in the team file; names,
    // links and managers go by the latter.
    const Standing& s = standings[place];
    table.Row();
    // A team that has not played has no place yet.
    if (s.games > 0) table.Number(static_cast<int64_t>(place + 1));
    else table.Figure(kDash, "");
    table.Name(TeamLink(league, season, s.team), PlainTeamName(season, s.team), TeamName(season, s.team));
    if (managers) {
      const std::string& manager = league.managers[s.team];
      table.Text(manager.empty() ? kDash : TypedText(manager), manager);
    }
    table.Number(s.games);
    for (const int64_t count : s.counts) table.Number(count);
    table.Number(s.points);
    // The page shows a dash where there is no share, while the cell's other two values stay empty.
    const std::string share = s.share ? SavePercentageText(*s.share) : kDash;
    table.Figure(share, s.share ? DecimalText(*s.share, 3) : "", s.share ? DecimalText(*s.share, 3) : "");
    table.Number(s.goalsFor);
    table.Number(s.goalsAgainst);
    table.Figure(SignedText(s.goalsFor - s.goalsAgainst), NumberText(s.goalsFor - s.goalsAgainst),
                 NumberText(s.goalsFor - s.goalsAgainst));
  }
  out += table.Html("sortable placed");
  table.AddCsv(csvs);
  out += "<p class=\"note\">Points: ";
  for (size_t i = 0; i < 3; ++i) {
    out += (i > 0 ? ", " : "") + TypedText(season.scoring.names[i]) + " " + std::to_string(season.scoring.points[i]);
  }
  out += ". Ordered by points; between equals, by fewer games, then goal difference, then goals for.";
  const bool anyPlayed = std::any_of(standings.begin(), standings.end(), [](const Standing& s) { return s.games > 0; });
  if (!anyPlayed) out += " No games played yet: the teams are in the team file's order.";
  out += "</p>\n";
  std::vector<std::string> names;
  // Gathered in team file order, as DisagreementNote looks names up by team index although the
  // standings are sorted by then.
  for (size_t t = 0; t < season.teams.size(); ++t) names.push_back(TeamName(season, t));
  out += DisagreementNote(standings, names);
}

}  // namespace qvr::site
