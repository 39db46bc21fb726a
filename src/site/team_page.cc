// One team's page: its moves since the last kept season, its roster, skaters and goalies apart,
// ratings and season figures, the five best players marked, its payroll, its ages and its
// results season by season.
#include <algorithm>
#include <vector>

#include "data/rating.h"
#include "site/development.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"
#include "site/standings.h"
#include "site/team_moves.h"
#include "site/team_parts.h"

namespace qvr::site {

namespace {

inline constexpr size_t kBestPlayers = 5;

// One team's players split for the page's tables, kept as slots rather than records, so that
// links, row ids and marks can be made from the same value.
struct Roster {
  std::vector<size_t> skaters;  // slots, in roster order
  std::vector<size_t> goalies;
  std::vector<bool> best;       // by slot
};

// One pass over the slots skips the empty ones and keeps both groups in roster order. The best are
// chosen among skaters and goalies together, so one group may hold all five marks.
Roster RosterOf(const SiteLeague& league, size_t team) {
  Roster roster;
  roster.best.assign(league.teams[team].slots, false);
  std::vector<size_t> filled;
  for (size_t s = 0; s < league.teams[team].slots; ++s) {
    const TRosPlayer& p = league.At({team, s});
    if (IsEmpty(p)) continue;
    filled.push_back(s);
    (p.Position == kGoalie ? roster.goalies : roster.skaters).push_back(s);
  }
  // The five best by overall rating; between equals, the one earlier in the roster.
  std::stable_sort(filled.begin(), filled.end(), [&](size_t a, size_t b) {
    return OverallRating(league.At({team, a})) > OverallRating(league.At({team, b}));
  });
  // A team with fewer than five players has all of them marked. The sorted list holds slots, so a
  // first entry of 12 sets best[12].
  for (size_t i = 0; i < std::min(kBestPlayers, filled.size()); ++i) roster.best[filled[i]] = true;
  return roster;
}

// Shared by the ratings and season tables; the three columns match the three cells NameCells
// writes, in that order.
std::vector<FigureTable::Heading> NameHeadings() {
  return {HeadingOf("Player", "", false), HeadingOf("No.", "Shirt number"), HeadingOf("Pos", "", false)};
}

void NameCells(FigureTable& table, const SiteLeague& league, size_t team, size_t slot, bool best) {
  const TRosPlayer& p = league.At({team, slot});
  std::string html = PlayerLink(league, {team, slot});
  // The star goes into the linked HTML alone; the other two forms of the name stay without it.
  if (best) html += " <span class=\"star\" title=\"One of the team's five best by overall rating\">\xE2\x98\x85</span>";
  table.Name(html, PlainName(p), PlayerName(p));
  table.Number(p.ShirtNo);
  table.Position(p.Position);
}

// The id counts from 1, so slot 0 becomes "p1". An id may appear just once on a page, and a player
// has a row in both a ratings table and a season table, so only the ratings row asks for the
// anchor.
std::string RowAttributes(size_t slot, bool best, bool anchor) {
  std::string attributes;
  if (anchor) attributes += " id=\"p" + std::to_string(slot + 1) + "\"";
  if (best) attributes += " class=\"best\"";
  return attributes;
}

void RatingsTable(std::string& out, const SiteLeague& league, size_t team, const Roster& roster,
                  const std::vector<size_t>& slots, const std::string& csvName, CsvFiles* csvs) {
  // The headings are the same for each team, so they are built at the first call; later tables
  // start from them and add their own CSV name.
  static const FigureTable kColumns = [] {
    std::vector<FigureTable::Heading> headings = NameHeadings();
    const auto ratings = RatingHeadings(true);
    headings.insert(headings.end(), ratings.begin(), ratings.end());
    return FigureTable(headings, "");
  }();
  FigureTable table(kColumns, csvName);
  for (const size_t s : slots) {
    table.Row(RowAttributes(s, roster.best[s], true));
    NameCells(table, league, team, s, roster.best[s]);
    RatingCells(table, league.At({team, s}), true);
  }
  out += table.Html();
  table.AddCsv(csvs);
}

void SeasonTable(std::string& out, const SiteLeague& league, size_t team, const Roster& roster,
                 const std::vector<size_t>& slots, bool goalies, const std::string& csvName, CsvFiles* csvs) {
  const auto columns = [](bool ofGoalies) {
    std::vector<FigureTable::Heading> headings = NameHeadings();
    const auto season = ofGoalies ? GoalieSeasonHeadings() : SkaterSeasonHeadings();
    headings.insert(headings.end(), season.begin(), season.end());
    return FigureTable(headings, "");
  };
  // Both column sets are made at the first call, whichever group it is for; the goalies flag then
  // picks the one that fits the cells written below.
  static const FigureTable kSkaters = columns(false), kGoalies = columns(true);
  FigureTable table(goalies ? kGoalies : kSkaters, csvName);
  for (const size_t s : slots) {
    table.Row(RowAttributes(s, roster.best[s], false));
    NameCells(table, league, team, s, roster.best[s]);
    if (goalies) GoalieSeasonCells(table, league.At({team, s}));
    else SkaterSeasonCells(table, league.At({team, s}));
  }
  out += table.Html();
  table.AddCsv(csvs);
}

void Facts(std::string& out, const SiteLeague& league, size_t team, const Roster& roster) {
  const SiteTeam& t = league.teams[team];
  out += "<p class=\"lead\">";
  const std::string abbrev = TeamAbbrev(league, team);
  if (!abbrev.empty()) out += abbrev + " \xC2\xB7 ";
  out += ResultsText(league.scoring, t.results) + "</p>\n";
  // The list of managers may be shorter than the list of teams, so the index is checked before the
  // name is read.
  if (team < league.managers.size() && !league.managers[team].empty())
    out += "<p class=\"manager\">General manager: <b>" + TypedText(league.managers[team]) + "</b></p>\n";
  size_t ratingSum = 0, ageSum = 0;
  for (const auto* group : {&roster.skaters, &roster.goalies}) {
    for (const size_t s : *group) {
      ratingSum += OverallRating(league.At({team, s}));
      ageSum += league.At({team, s}).Age;
    }
  }
  const size_t players = roster.skaters.size() + roster.goalies.size();
  // Dividing in floating point keeps the tenth: 20 players whose ratings add up to 1410 average
  // 70.5. A team without players shows a dash instead of dividing by zero.
  const auto average = [&](size_t sum) {
    return players == 0 ? std::string("\xE2\x80\x93") : DecimalText(static_cast<long double>(sum) / players, 1);
  };
  out += "<ul class=\"facts\"><li><b>" + std::to_string(players) + "</b>players</li><li><b>" +
         std::to_string(roster.skaters.size()) + "</b>skaters</li><li><b>" + std::to_string(roster.goalies.size()) +
         "</b>goalies</li><li><b>" + average(ratingSum) + "</b>average overall</li><li><b>" + average(ageSum) +
         "</b>average age</li></ul>\n";
  // With blocks of 50, a roster of 130 records leaves the third team 30 slots and the fourth none.
  if (t.slots == 0) {
    out += "<p class=\"note\">The roster holds no slots for this team: it ends before the team's block of 50.</p>\n";
  } else if (t.slots < kSlotsPerTeam) {
    out += "<p class=\"note\">The roster ends inside this team's block: it holds " + std::to_string(t.slots) +
           " of its 50 slots.</p>\n";
  }
}

void Pager(std::string& out, const SiteLeague& league, size_t team) {
  out += "<nav class=\"pager\" aria-label=\"Other teams\">";
  // Neighbours follow the team file's order. The first team has no previous link, which also keeps
  // team - 1 from wrapping round below zero.
  if (team > 0) out += "<a class=\"previous\" href=\"" + TeamFile(team - 1) + "\">\xE2\x86\x90 " + TeamName(league, team - 1) + "</a>";
  out += "<a class=\"all\" href=\"index.html\">All teams</a>";
  if (team + 1 < league.teams.size())
    out += "<a class=\"next\" href=\"" + TeamFile(team + 1) + "\">" + TeamName(league, team + 1) + " \xE2\x86\x92</a>";
  out += "</nav>\n";
}

void RosterSections(std::string& out, const SiteLeague& league, size_t team, const Roster& roster, CsvFiles* csvs) {
  const std::string name = TeamName(league, team);
  // Files are numbered from 1: team index 0 gets "team-1-skaters.csv". The four suffixes used here
  // differ from each other and from those of the payroll and seasons tables, so no table takes
  // another's name.
  const std::string prefix = "team-" + std::to_string(team + 1) + "-";
  std::vector<const TRosPlayer*> players;
  for (const auto* group : {&roster.skaters, &roster.goalies}) {
    for (const size_t s : *group) players.push_back(&league.At({team, s}));
  }
  out += "<h2>Ages</h2>\n" + AgeChart("ages", "Players of " + name + " by age", players);
  out += "<p class=\"note\"><span class=\"star\">\xE2\x98\x85</span> marks the team's five best players by "
         "overall rating (between equals, the one listed first on the roster).</p>\n";
  if (!roster.skaters.empty()) {
    out += "<h2>Skaters</h2>\n";
    RatingsTable(out, league, team, roster, roster.skaters, prefix + "skaters.csv", csvs);
    out += "<h3>Skaters' season</h3>\n";
    SeasonTable(out, league, team, roster, roster.skaters, false, prefix + "skaters-season.csv", csvs);
  }
  if (!roster.goalies.empty()) {
    out += "<h2>Goalies</h2>\n";
    RatingsTable(out, league, team, roster, roster.goalies, prefix + "goalies.csv", csvs);
    out += "<h3>Goalies' season</h3>\n";
    SeasonTable(out, league, team, roster, roster.goalies, true, prefix + "goalies-season.csv", csvs);
  }
}

}  // namespace

// Works out the standings of the seasons for this one page. When many pages are written, call
// StandingsBySeason once and hand its result to the other overload.
std::string TeamPage(const SiteLeague& league, size_t team, CsvFiles* csvs) {
  return TeamPage(league, team, StandingsBySeason(league), csvs);
}

// The standings have to come from StandingsBySeason for the same league, as ResultsBySeason
// indexes them by season. The sections append to one string between BeginPage and EndPage, so the
// order of the calls is the order on the page.
std::string TeamPage(const SiteLeague& league, size_t team, const std::vector<std::vector<Standing>>& standings,
                     CsvFiles* csvs) {
  const Roster roster = RosterOf(league, team);
  std::string out;
  out.reserve(64 * 1024);
  const std::string name = TeamName(league, team);
  BeginPage(out, league, name, Section::Team);
  out += "<h1>" + name + "</h1>\n";
  Facts(out, league, team, roster);
  // The few lines of what changed since the last season come before the roster they made.
  MovesSection(out, league, team);
  DevelopmentSection(out, league, team);
  if (roster.skaters.empty() && roster.goalies.empty()) {
    out += "<p>This team has no players.</p>\n";
  } else {
    RosterSections(out, league, team, roster, csvs);
  }
  // Written for a team without players as well: its past seasons may still have results, and
  // PayrollSection copes with a count of zero.
  PayrollSection(out, league, team, csvs);
  ResultsBySeason(out, league, team, standings, csvs);
  Pager(out, league, team);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
