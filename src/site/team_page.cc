// One team's page: its roster, skaters and goalies apart, ratings and season figures, the five
// best players marked, and the team's ages.
#include <algorithm>
#include <vector>

#include "data/rating.h"
#include "site/html.h"
#include "site/leaders.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"

namespace qvr::site {

namespace {

inline constexpr size_t kBestPlayers = 5;

// Slots are counted within the team's block, so each needs the team's index beside it to reach a
// player through SiteLeague::At.
struct Roster {
  std::vector<size_t> skaters;  // slots, in roster order
  std::vector<size_t> goalies;
  std::vector<bool> best;       // by slot
};

Roster RosterOf(const SiteLeague& league, size_t team) {
  Roster roster;
  // One mark for each slot the roster holds for the team, empty ones included, so that a slot
  // number indexes it directly.
  roster.best.assign(league.teams[team].slots, false);
  std::vector<size_t> filled;
  for (size_t s = 0; s < league.teams[team].slots; ++s) {
    const TRosPlayer& p = league.At({team, s});
    if (IsEmpty(p)) continue;
    // The ranking below reorders its own list, which leaves skaters and goalies in roster order
    // for the tables.
    filled.push_back(s);
    (p.Position == kGoalie ? roster.goalies : roster.skaters).push_back(s);
  }
  // The five best by overall rating; between equals, the one earlier in the roster.
  std::stable_sort(filled.begin(), filled.end(), [&](size_t a, size_t b) {
    return OverallRating(league.At({team, a})) > OverallRating(league.At({team, b}));
  });
  // A team with only three players has all three marked; the smaller of the two numbers keeps the
  // loop inside the list.
  for (size_t i = 0; i < std::min(kBestPlayers, filled.size()); ++i) roster.best[filled[i]] = true;
  return roster;
}

// The first three cells of each player row on this page: number, name and position. The tables'
// headings must begin with the same three.
void NameCells(std::string& out, const TRosPlayer& p, bool best) {
  NumberCell(out, p.ShirtNo);
  if (best) {
    // The cell's text also holds the star, so the name alone is given as the value to sort by.
    out += "<td class=\"name\" data-sort=\"";
    out += PlayerName(p);
    out += "\">";
    out += PlayerName(p);
    out += " <span class=\"star\" title=\"One of the team's five best by overall rating\">\xE2\x98\x85</span></td>";
  } else {
    out += "<td class=\"name\">";
    out += PlayerName(p);
    out += "</td>";
  }
  PositionCell(out, p.Position);
}

// Leaves the row open; the caller adds the cells and the end tag.
void OpenRow(std::string& out, size_t slot, bool best, bool anchor) {
  out += "<tr";
  // The id is what PlayerLink points to: slot 4 becomes p5. A player has a row in both the ratings
  // and the season table, and an id may occur only once in a document, so only the ratings row
  // asks for it.
  if (anchor) {
    out += " id=\"p";
    AppendNumber(out, static_cast<int64_t>(slot + 1));
    out += "\"";
  }
  if (best) out += " class=\"best\"";
  out += ">";
}

// Serves skaters and goalies alike; the slots passed in choose the rows and their order.
// RatingHeadings and RatingCells both get true, so that the contract and salary columns appear in
// the head and in the rows.
void RatingsTable(std::string& out, const SiteLeague& league, size_t team, const Roster& roster,
                  const std::vector<size_t>& slots) {
  out += "<div class=\"scroll\"><table class=\"sortable\">\n<thead><tr><th scope=\"col\" class=\"n\" "
         "title=\"Shirt number\">No.</th><th scope=\"col\">Player</th><th scope=\"col\">Pos</th>";
  RatingHeadings(out, true);
  out += "</tr></thead>\n<tbody>\n";
  for (const size_t s : slots) {
    const TRosPlayer& p = league.At({team, s});
    OpenRow(out, s, roster.best[s], true);
    NameCells(out, p, roster.best[s]);
    RatingCells(out, p, true);
    out += "</tr>\n";
  }
  out += "</tbody></table></div>\n";
}

// The first three headings belong to NameCells and the other fourteen to the cells of
// SkaterSeasonTable, in the same order.
constexpr Column kSkaterSeason[] = {
    {"No.", "Shirt number"}, {"Player", "", false}, {"Pos", "", false}, {"GP", "Games played"},
    {"G", "Goals"},          {"A", "Assists"},      {"P", "Points"},    {"+/-", "Plus/minus"},
    {"PIM", "Penalty minutes"}, {"S", "Shots"},     {"PPG", "Power-play goals"}, {"SHG", "Short-handed goals"},
    {"GWG", "Game-winning goals"}, {"GTG", "Game-tying goals"}, {"HIT", "Hits"}, {"GS", "Goal streak"},
    {"PS", "Point streak"},
};

void SkaterSeasonTable(std::string& out, const SiteLeague& league, size_t team, const Roster& roster) {
  out += "<div class=\"scroll\"><table class=\"sortable\">\n";
  HeaderRow(out, kSkaterSeason);
  out += "<tbody>\n";
  for (const size_t s : roster.skaters) {
    const TRosPlayer& p = league.At({team, s});
    OpenRow(out, s, roster.best[s], false);
    NameCells(out, p, roster.best[s]);
    NumberCell(out, p.GamesPlayed);
    NumberCell(out, p.Goals);
    NumberCell(out, p.Assists);
    // Points are not read from a field but added up here, in 64 bits: 20 goals and 25 assists show
    // 45.
    NumberCell(out, int64_t{p.Goals} + p.Assists);
    NumberCell(out, SignedText(p.PlusMinus));
    NumberCell(out, p.Pim);
    NumberCell(out, p.Shots);
    NumberCell(out, p.Ppg);
    NumberCell(out, p.Shg);
    NumberCell(out, p.Gwg);
    NumberCell(out, p.Gtg);
    NumberCell(out, p.Hits);
    NumberCell(out, p.GoalStreak);
    NumberCell(out, p.PointStreak);
    out += "</tr>\n";
  }
  out += "</tbody></table></div>\n";
}

// The first three headings belong to NameCells; the other eleven must stay in step with the cells
// of GoalieSeasonTable.
constexpr Column kGoalieSeason[] = {
    {"No.", "Shirt number"}, {"Player", "", false}, {"Pos", "", false}, {"GP", "Games played"},
    {"W", "Wins"},           {"L", "Losses"},       {"T", "Ties"},      {"MIN", "Minutes played"},
    {"GA", "Goals against"}, {"GAA", "Goals-against average"}, {"SA", "Shots against"},
    {"SV%", "Save percentage"}, {"SO", "Shutouts"}, {"PIM", "Penalty minutes"},
};

void GoalieSeasonTable(std::string& out, const SiteLeague& league, size_t team, const Roster& roster) {
  out += "<div class=\"scroll\"><table class=\"sortable\">\n";
  HeaderRow(out, kGoalieSeason);
  out += "<tbody>\n";
  for (const size_t s : roster.goalies) {
    const TRosPlayer& p = league.At({team, s});
    // Worked out once for the row; the average and the save percentage are both taken from it, and
    // either shows a dash when it has no value.
    const TAwardCandidate figures = GoalieFigures(p);
    OpenRow(out, s, roster.best[s], false);
    NameCells(out, p, roster.best[s]);
    NumberCell(out, p.GamesPlayed);
    // A goalie's record is read differently from a skater's: Shg stands under wins, Gwg under
    // losses and Gtg under ties. These fields must not be shown for him under their skater
    // headings.
    NumberCell(out, p.Shg);
    NumberCell(out, p.Gwg);
    NumberCell(out, p.Gtg);
    NumberCell(out, GoalieMinutes(p));
    NumberCell(out, GoalsAgainst(p));
    NumberCell(out, AverageText(figures));
    NumberCell(out, p.Shots);
    NumberCell(out, SaveText(figures));
    NumberCell(out, p.Ppg);
    NumberCell(out, p.Goals);
    out += "</tr>\n";
  }
  out += "</tbody></table></div>\n";
}

void Facts(std::string& out, const SiteLeague& league, size_t team, const Roster& roster) {
  const SiteTeam& t = league.teams[team];
  out += "<p class=\"lead\">";
  const std::string abbrev = TeamAbbrev(league, team);
  if (!abbrev.empty()) out += abbrev + " \xC2\xB7 ";
  // The games are the sum of the three results, so 40, 30 and 12 read as 82 games. The bytes are
  // added as int, so a sum above 255 does not wrap.
  out += "Results " + std::to_string(t.results[0]) + "\xE2\x80\x93" + std::to_string(t.results[1]) + "\xE2\x80\x93" +
         std::to_string(t.results[2]) + " in " + std::to_string(t.results[0] + t.results[1] + t.results[2]) +
         " games</p>\n";
  size_t ratingSum = 0, ageSum = 0;
  // Both lists together hold each filled slot once, so empty slots weigh on neither average.
  for (const auto* group : {&roster.skaters, &roster.goalies}) {
    for (const size_t s : *group) {
      ratingSum += OverallRating(league.At({team, s}));
      ageSum += league.At({team, s}).Age;
    }
  }
  const size_t players = roster.skaters.size() + roster.goalies.size();
  const auto average = [&](size_t sum) {
    // A team without players would divide by zero, so it shows a dash.
    return players == 0 ? std::string("\xE2\x80\x93") : DecimalText(static_cast<long double>(sum) / players, 1);
  };
  out += "<ul class=\"facts\"><li><b>" + std::to_string(players) + "</b>players</li><li><b>" +
         std::to_string(roster.skaters.size()) + "</b>skaters</li><li><b>" + std::to_string(roster.goalies.size()) +
         "</b>goalies</li><li><b>" + average(ratingSum) + "</b>average overall</li><li><b>" + average(ageSum) +
         "</b>average age</li></ul>\n";
  // Blocks are cut off at the roster's end. With 120 records, the team of index 2 holds 20 slots
  // and gets the second note, while the team of index 3 holds none and gets the first.
  if (t.slots == 0) {
    out += "<p class=\"note\">The roster holds no slots for this team: it ends before the team's block of 50.</p>\n";
  } else if (t.slots < kSlotsPerTeam) {
    out += "<p class=\"note\">The roster ends inside this team's block: it holds " + std::to_string(t.slots) +
           " of its 50 slots.</p>\n";
  }
}

// Follows team-file order and does not wrap around: the first team has no previous link and the
// last no next one.
void Pager(std::string& out, const SiteLeague& league, size_t team) {
  out += "<nav class=\"pager\" aria-label=\"Other teams\">";
  if (team > 0) out += "<a class=\"previous\" href=\"" + TeamFile(team - 1) + "\">\xE2\x86\x90 " + TeamName(league, team - 1) + "</a>";
  out += "<a class=\"all\" href=\"index.html\">All teams</a>";
  if (team + 1 < league.teams.size())
    out += "<a class=\"next\" href=\"" + TeamFile(team + 1) + "\">" + TeamName(league, team + 1) + " \xE2\x86\x92</a>";
  out += "</nav>\n";
}

}  // namespace

// The index must be below the number of teams, as it is used without a check. The split into
// skaters and goalies and the best marks are made once and shared by the facts and tables.
std::string TeamPage(const SiteLeague& league, size_t team) {
  const Roster roster = RosterOf(league, team);
  std::string out;
  out.reserve(64 * 1024);
  // Already escaped by TeamName, as BeginPage requires of its heading, so it goes into the markup
  // unchanged.
  const std::string name = TeamName(league, team);
  BeginPage(out, league, name, Section::Team);
  out += "<h1>" + name + "</h1>\n";
  Facts(out, league, team, roster);
  // An empty team still gets its page, with facts and pager, because the other pages' links and
  // the list of site files count on it.
  if (roster.skaters.empty() && roster.goalies.empty()) {
    out += "<p>This team has no players.</p>\n";
  } else {
    std::vector<const TRosPlayer*> players;
    for (const auto* group : {&roster.skaters, &roster.goalies}) {
      // The pointers lead into the league's own roster, which stays unchanged while the page is
      // made. The chart counts by age, so the order of the players does not matter.
      for (const size_t s : *group) players.push_back(&league.At({team, s}));
    }
    out += "<h2>Ages</h2>\n" + AgeChart("ages", "Players of " + name + " by age", players);
    out += "<p class=\"note\"><span class=\"star\">\xE2\x98\x85</span> marks the team's five best players by "
           "overall rating (between equals, the one listed first on the roster).</p>\n";
    // Each group is left out whole when it has nobody, so that no heading stands over an empty
    // table.
    if (!roster.skaters.empty()) {
      out += "<h2>Skaters</h2>\n";
      RatingsTable(out, league, team, roster, roster.skaters);
      out += "<h3>Skaters' season</h3>\n";
      SkaterSeasonTable(out, league, team, roster);
    }
    if (!roster.goalies.empty()) {
      out += "<h2>Goalies</h2>\n";
      RatingsTable(out, league, team, roster, roster.goalies);
      out += "<h3>Goalies' season</h3>\n";
      GoalieSeasonTable(out, league, team, roster);
    }
  }
  Pager(out, league, team);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
