// The all-time players: every career of the kept seasons and the roster now, the players on a
// team now and those who left alike, with the box that filters the list as one types.
#include <algorithm>

#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

constexpr const char* kDash = "\xE2\x80\x93";

// Row fills these twelve columns in this order, so a column added or moved here needs the same
// change there.
constexpr Column kColumns[] = {
    {"Player", "", false},
    {"Pos", "Position in his last season", false},
    {"Nat", "Nationality", false},
    {"From", "His first season", false},
    {"To", "His last season", false},
    {"Seasons", "Seasons with a team"},
    {"Now", "His team now", false},
    {"GP", "Games played"},
    {"G", "Goals (as a skater)"},
    {"A", "Assists (as a skater)"},
    {"P", "Points (as a skater)"},
    {"W", "Wins (as a goalie)"},
};

// The season's label as a link to its page, "Now" for the roster now; sorted in season order.
void SeasonCell(FigureTable& table, const SiteLeague& league, size_t season) {
  // The season's index serves as the sort key because labels do not sort well as text: "Season 10"
  // would come before "Season 9".
  const std::string order = std::to_string(season);
  if (season == league.NowIndex()) table.Text("Now", "Now", order);
  else table.Text(SeasonLink(league.kept[season]), league.kept[season].label, order);
}

// Adds one career's row. The career needs at least one line, as its last one gives the name,
// position and nationality shown, while the totals are summed over the lines counted.
void Row(FigureTable& table, const SiteLeague& league, size_t career) {
  const std::span<const seasons::CareerLine> all = league.careers[career];
  const seasons::CareerLine& last = all.back();
  const TRosPlayer& p = league.Season(last.season).roster[last.record];
  // The lines his page shows: the roster now only once it holds a season of its own.
  int64_t seasons = 0, games = 0, goals = 0, assists = 0, wins = 0;
  // Starts at the last season, so a player whose only line is an uncounted roster now shows "Now"
  // in both From and To, with 0 seasons and 0 games.
  size_t first = last.season;
  for (const seasons::CareerLine& line : all) {
    if (line.season == league.NowIndex() && !league.nowOwnSeason) continue;
    const TRosPlayer& then = league.Season(line.season).roster[line.record];
    first = std::min(first, line.season);
    ++seasons;
    games += then.GamesPlayed;
    // Decided season by season, not by the position shown: a record as a goalie adds only games
    // and wins, the latter held in Shg, and its Goals and Assists are left out of the skater's
    // totals.
    if (then.Position == kGoalie) {
      wins += then.Shg;
    } else {
      goals += then.Goals;
      assists += then.Assists;
    }
  }
  table.Row();
  const std::string name = PlayerName(p);
  table.Name("<a href=\"" + PlayerFile(career) + "\">" + name + "</a>", PlainName(p), name);
  table.Position(p.Position);
  const std::string_view nation(p.Nationality, sizeof p.Nationality);
  table.Text(LeagueText(nation), LeagueUtf8(nation));
  SeasonCell(table, league, first);
  SeasonCell(table, league, last.season);
  table.Number(seasons);
  if (last.season == league.NowIndex()) {
    // A roster holds its teams' slots in runs of kSlotsPerTeam, so the division gives the team's
    // index.
    const size_t team = last.record / kSlotsPerTeam;
    table.Text(TeamShortLink(league, league, team), PlainTeamName(league, team), TeamAbbrev(league, team));
  } else if (league.database && league.database->AgentOf(static_cast<uint32_t>(career)) != FreeAgents::kNone) {
    table.Text("<a href=\"" + std::string(kPoolFile) + "\">Free agent</a>", "Free agent", "Free agent");
  } else {
    table.Text(kDash, "");
  }
  table.Number(games);
  table.Number(goals);
  table.Number(assists);
  table.Number(goals + assists);
  table.Number(wins);
}

}  // namespace

// Writes the page through `emit` in pieces. The table stream shares `out` with the code around it,
// so the heading must be in `out` before the stream starts, and the stream must end before EndPage
// adds the rest for the last emit.
void WriteAllPlayersPage(const SiteLeague& league, const Emit& emit, const CsvSink& csvs) {
  std::string out;
  BeginPage(out, league, "All-time players", Section::AllPlayers);
  out += "<h1>All-time players</h1>\n";
  size_t now = 0;
  // A career whose last line is the roster now counts as on a team, whether or not that roster
  // holds a season of its own.
  for (size_t c = 0; c < league.careers.size(); ++c) now += league.careers[c].back().season == league.NowIndex() ? 1 : 0;
  const size_t careers = league.careers.size();
  out += "<p class=\"lead\">" + std::to_string(careers) + (careers == 1 ? " player" : " players") +
         " of the league's teams in the " + std::to_string(league.kept.size()) +
         (league.kept.size() == 1 ? " season" : " seasons") + " kept and now, in the order they came: " +
         std::to_string(now) + " on a team now and " + std::to_string(careers - now) +
         " who left. Totals are of the seasons kept";
  out += league.nowOwnSeason ? " and the one now.</p>\n" : ".</p>\n";
  if (careers > 0) {
    out += FilterBox("all-players-table", "the players");
    FigureTable table(kColumns, "all-players.csv");
    TableStream stream(table, out, emit, csvs, "sortable", "all-players-table", true);
    for (size_t c = 0; c < careers; ++c) {
      Row(table, league, c);
      // With 300 careers this flushes once, after c = 255, and leaves the last 44 rows to End.
      if (c % 256 == 255) stream.Flush();
    }
    stream.End();
  }
  EndPage(out, league);
  emit(out);
}

// The same page as one string, for callers that want it whole: the pieces are joined in the order
// they are emitted.
std::string AllPlayersPage(const SiteLeague& league, CsvFiles* csvs) {
  std::string page;
  WriteAllPlayersPage(league, [&](std::string_view piece) { page += piece; }, CsvInto(csvs));
  return page;
}

}  // namespace qvr::site
