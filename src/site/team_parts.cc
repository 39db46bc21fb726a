/*
 * Builds the parts of a team's page that deal with results and money: the line of its record, its
 * payroll and a table of its results season by season. PayrollOf gathers sums and slots in one
 * pass over the roster, and PayrollSection turns them into HTML and a CSV table. StandingsBySeason
 * has to run before ResultsBySeason, which takes its result and picks the team's entry out of each
 * season's ranking.
 */
#include "site/team_parts.h"

#include <algorithm>

#include "site/html.h"
#include "site/page_parts.h"
#include "site/player_tables.h"
#include "site/standings.h"

namespace qvr::site {

// With points 2, 0 and 1, results of 40, 30 and 12 end the line in "82 games, 92 points". The
// results are bytes, so the sums are kept in a wider type.
std::string ResultsText(const ResultScoring& scoring, const std::array<uint8_t, 3>& results) {
  std::string text;
  int64_t games = 0, points = 0;
  for (size_t i = 0; i < 3; ++i) {
    text += (i > 0 ? " \xC2\xB7 " : "") + TypedText(scoring.names[i]) + " " + std::to_string(results[i]);
    games += results[i];
    points += int64_t{results[i]} * scoring.points[i];
  }
  return text + ": " + std::to_string(games) + (games == 1 ? " game, " : " games, ") + std::to_string(points) +
         (points == 1 ? " point" : " points");
}

// The lists hold slots in roster order and may overlap: a suspended player with one season left is
// in both ending and suspended. A contract of 0 means none and goes to unsigned_, and one of 2 or
// more goes to neither list. His salary counts in the total whatever his contract.
Payroll PayrollOf(const SiteSeason& season, size_t team) {
  Payroll payroll;
  for (size_t s = 0; s < season.teams[team].slots; ++s) {
    const TRosPlayer& p = season.At({team, s});
    if (IsEmpty(p)) continue;
    ++payroll.players;
    payroll.total += p.Salary;
    if (p.Contract == 1) payroll.ending.push_back(s);
    if (p.Contract == 0) payroll.unsigned_.push_back(s);
    if (p.Suspension > 0) payroll.suspended.push_back(s);
  }
  return payroll;
}

namespace {

// A count of 99 stands for a holdout and is worded as one; 1 gives "1 game", other counts the
// plural.
std::string SuspensionText(uint8_t games) {
  if (games == 99) return "holdout (99 games)";
  return std::to_string(games) + (games == 1 ? " game" : " games");
}

void PlayerList(std::string& out, const SiteLeague& league, size_t team, const std::vector<size_t>& slots,
                const char* heading, bool withSuspension) {
  out += "<h3>" + std::string(heading) + "</h3>\n";
  if (slots.empty()) {
    out += "<p class=\"note\">Nobody.</p>\n";
    return;
  }
  out += "<ul class=\"names\">";
  for (const size_t s : slots) {
    out += "<li>" + PlayerLink(league, {team, s});
    if (withSuspension) out += " (" + SuspensionText(league.At({team, s}).Suspension) + ")";
    out += "</li>";
  }
  out += "</ul>\n";
}

}  // namespace

// The facts and the three lists come from PayrollOf, which keeps no list of all the players, so
// the salary table goes over the roster again. A team without players shows a dash for the
// average, as there is no count to divide by.
void PayrollSection(std::string& out, const SiteLeague& league, size_t team, CsvFiles* csvs) {
  const Payroll payroll = PayrollOf(league, team);
  out += "<h2 id=\"payroll\">Payroll</h2>\n<ul class=\"facts\"><li><b>" + GroupedText(payroll.total) +
         "</b>salaries added up</li><li><b>" +
         (payroll.players == 0 ? std::string("\xE2\x80\x93") : GroupedText(payroll.total / static_cast<int64_t>(payroll.players))) +
         "</b>average salary</li><li><b>" + std::to_string(payroll.ending.size()) +
         "</b>contracts ending this season</li><li><b>" + std::to_string(payroll.suspended.size()) +
         "</b>suspended</li></ul>\n";
  PlayerList(out, league, team, payroll.ending, "Contracts ending this season (one season left)", false);
  PlayerList(out, league, team, payroll.unsigned_, "Without a contract", false);
  PlayerList(out, league, team, payroll.suspended, "Suspended", true);
  static constexpr Column kColumns[] = {{"Player", "", false}, {"Pos", "", false}, {"Salary", ""},
                                        {"Ctr", "Seasons left on the contract"}, {"Susp", "Games of suspension left"}};
  FigureTable table(kColumns, "team-" + std::to_string(team + 1) + "-payroll.csv");
  std::vector<size_t> slots;
  for (size_t s = 0; s < league.teams[team].slots; ++s) {
    if (!IsEmpty(league.At({team, s}))) slots.push_back(s);
  }
  // The best paid first.
  std::stable_sort(slots.begin(), slots.end(),
                   [&](size_t a, size_t b) { return league.At({team, a}).Salary > league.At({team, b}).Salary; });
  for (const size_t s : slots) {
    const TRosPlayer& p = league.At({team, s});
    table.Row();
    table.Name(PlayerLink(league, {team, s}), PlainName(p), PlayerName(p));
    table.Position(p.Position);
    table.Figure(GroupedText(p.Salary), NumberText(p.Salary), NumberText(p.Salary));
    table.Number(p.Contract);
    table.Number(p.Suspension);
  }
  // The totals row fills each of the five columns, so position, contract and suspension get empty
  // cells to keep the salary total under its heading.
  table.Totals();
  table.Text("Total", "Total");
  table.Text({}, {});
  table.Figure(GroupedText(payroll.total), NumberText(payroll.total));
  table.Text({}, {});
  table.Text({}, {});
  out += "<h3>Salaries</h3>\n" + table.Html();
  table.AddCsv(csvs);
}

// The outer index is the one league.Season() takes, and ResultsBySeason relies on that. Without
// kept seasons the result is empty, and ResultsBySeason returns before it would index it.
std::vector<std::vector<Standing>> StandingsBySeason(const SiteLeague& league) {
  std::vector<std::vector<Standing>> standings;
  if (league.kept.empty()) return standings;
  // The roster now counts as a season just when it holds one of its own; otherwise it still
  // belongs to the last kept season, which would be listed twice. With NowIndex() at 3 that makes
  // four seasons or three.
  const size_t seasons = league.nowOwnSeason ? league.NowIndex() + 1 : league.NowIndex();
  for (size_t s = 0; s < seasons; ++s) standings.push_back(Standings(league.Season(s), league.Season(s).scoring));
  return standings;
}

void ResultsBySeason(std::string& out, const SiteLeague& league, size_t team,
                     const std::vector<std::vector<Standing>>& standingsBySeason, CsvFiles* csvs) {
  if (league.kept.empty()) return;
  std::vector<FigureTable::Heading> headings = {HeadingOf("Season", "", false), HeadingOf("Team", "The team's name then", false),
                                                HeadingOf("GP", "Games played")};
  for (size_t i = 0; i < 3; ++i) headings.push_back({TypedText(league.scoring.names[i]), "", true, league.scoring.names[i]});
  for (const auto& [heading, title] : {std::pair{"Pts", "Points"}, {"Place", "Place in the standings"},
                                       {"GF", "Goals for"}, {"GA", "Goals against"}})
    headings.push_back(HeadingOf(heading, title));
  FigureTable table(std::move(headings), "team-" + std::to_string(team + 1) + "-seasons.csv");
  // Has to be counted as in StandingsBySeason, or the index below would run past its lists.
  const size_t seasons = league.nowOwnSeason ? league.NowIndex() + 1 : league.NowIndex();
  for (size_t s = 0; s < seasons; ++s) {
    const SiteSeason& season = league.Season(s);
    if (team >= season.teams.size()) continue;
    const std::vector<Standing>& standings = standingsBySeason[s];
    // Standings makes one entry for each team of a season, and the team index was checked above,
    // so the search finds one and at is read without a test for the end.
    const auto at = std::find_if(standings.begin(), standings.end(), [&](const Standing& st) { return st.team == team; });
    table.Row();
    // Sorted in season order, which is not the order of the labels' letters.
    if (season.label.empty()) table.Name("Now", "Now", std::to_string(s));
    else table.Name(SeasonLink(season), season.label, std::to_string(s));
    table.Text(TeamName(season, team), PlainTeamName(season, team));
    table.Number(at->games);
    for (const int64_t count : at->counts) table.Number(count);
    table.Number(at->points);
    // The position in the sorted list is the place, so the first entry gives 1; a team without
    // games gets a dash.
    if (at->games > 0) table.Number(static_cast<int64_t>(at - standings.begin() + 1));
    else table.Figure("\xE2\x80\x93", "");
    table.Number(at->goalsFor);
    table.Number(at->goalsAgainst);
  }
  out += "<h2 id=\"seasons\">Season by season</h2>\n" + table.Html();
  table.AddCsv(csvs);
  // The counts are headed as the league names them now; a season scored otherwise says how.
  std::string otherwise;
  for (size_t s = 0; s < seasons; ++s) {
    const SiteSeason& season = league.Season(s);
    // Seasons that have no row for this team are passed over here too, so the note names none that
    // the table lacks.
    if (team >= season.teams.size() || season.scoring == league.scoring) continue;
    otherwise += otherwise.empty() ? "" : "; ";
    otherwise += TypedText(season.label) + ": ";
    for (size_t i = 0; i < 3; ++i)
      otherwise += (i > 0 ? ", " : "") + TypedText(season.scoring.names[i]) + " " + std::to_string(season.scoring.points[i]);
  }
  if (!otherwise.empty())
    out += "<p class=\"note\">Seasons scored otherwise, their counts in the same order: " + otherwise + ".</p>\n";
}

}  // namespace qvr::site
