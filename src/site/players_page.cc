// The players' index: every player of the league's teams, with a box that filters the list as
// one types, in the browser alone.
#include "data/rating.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"

namespace qvr::site {

namespace {

// Row fills these thirteen columns in this order for skaters and goalies alike, with a dash where
// a figure is not one of his kind.
constexpr Column kColumns[] = {
    {"Player", "", false}, {"Team", "", false},   {"Pos", "", false}, {"Age", ""},
    {"Nat", "Nationality", false}, {"Ovr", "Overall rating"}, {"Ctr", "Seasons left on the contract"},
    {"Salary", ""},        {"GP", "Games played"}, {"G", "Goals (skaters)"}, {"A", "Assists"},
    {"P", "Points (skaters)"}, {"W", "Wins (goalies)"},
};

void Row(FigureTable& table, const SiteLeague& league, PlayerRef ref) {
  const TRosPlayer& p = league.At(ref);
  const bool goalie = p.Position == kGoalie;
  table.Row();
  table.Name(PlayerLink(league, ref), PlainName(p), PlayerName(p));
  table.Text(TeamShortLink(league, league, ref.team), PlainTeamName(league, ref.team), TeamAbbrev(league, ref.team));
  table.Position(p.Position);
  table.Number(p.Age);
  const std::string_view nation(p.Nationality, sizeof p.Nationality);
  table.Text(LeagueText(nation), LeagueUtf8(nation));
  table.Number(OverallRating(p));
  table.Number(p.Contract);
  table.Figure(GroupedText(p.Salary), NumberText(p.Salary), NumberText(p.Salary));
  table.Number(p.GamesPlayed);
  // A goalie's goals byte holds his penalty minutes: no goals or points to show for him.
  const std::string dash = "\xE2\x80\x93";
  // The dash keeps the cell in its place, and its empty plain value keeps it from passing for a
  // count of 0.
  if (goalie) table.Figure(dash, "");
  else table.Number(p.Goals);
  table.Number(p.Assists);
  if (goalie) table.Figure(dash, "");
  else table.Number(int64_t{p.Goals} + p.Assists);
  // In a goalie's record Shg holds his wins; in a skater's it is short-handed goals, which this
  // table does not show.
  if (goalie) table.Number(p.Shg);
  else table.Figure(dash, "");
}

}  // namespace

// The text gathers in `out` and goes to `emit` in pieces as the rows are made, so the whole list
// is never held here at once.
void WritePlayersPage(const SiteLeague& league, const Emit& emit, const CsvSink& csvs) {
  std::string out;
  BeginPage(out, league, "Players", Section::Players);
  out += "<h1>Players</h1>\n";
  // The number stands above the table, so the players are counted in a pass of their own before
  // any row is made. It skips empty slots by the same test as the rows, which keeps the two in
  // agreement.
  size_t players = 0;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) players += IsEmpty(league.At({t, s})) ? 0 : 1;
  }
  out += "<p class=\"lead\">" + std::to_string(players) + (players == 1 ? " player" : " players") +
         " of the league's teams, team by team";
  if (league.database) out += "; those nobody has signed are on the <a href=\"" + std::string(kPoolFile) + "\">free agents' page</a>";
  else out += "; no player database was found, so the <a href=\"" + std::string(kPoolFile) + "\">free agents' page</a> lists nobody";
  if (HasHistory(league))
    out += "; every player of the seasons kept, those who left too, is on the <a href=\"" + std::string(kAllPlayersFile) +
           "\">all-time page</a>";
  out += ".</p>\n";
  // Without players there is no filter box and no table, and no CSV file is opened.
  if (players == 0) {
    out += "<p>The league's teams have no players.</p>\n";
  } else {
    out += FilterBox("players-table", "the players");
    // Every player of the league: the rows go out as they are made, and so do their CSV lines.
    FigureTable table(kColumns, "players.csv");
    // The stream adds to the same `out` that holds the heading and filter box, so they go out
    // ahead of the rows. It keeps references to the table and to `out`, which must both last until
    // End.
    TableStream stream(table, out, emit, csvs, "sortable", "players-table", true);
    for (size_t t = 0; t < league.teams.size(); ++t) {
      for (size_t s = 0; s < league.teams[t].slots; ++s) {
        if (!IsEmpty(league.At({t, s}))) Row(table, league, {t, s});
      }
      // Handing on after each team keeps about a team's rows waiting at a time, beyond what is
      // still too little for a write.
      stream.Flush();
    }
    // The table must be closed before EndPage adds the foot of the page to the same text.
    stream.End();
  }
  EndPage(out, league);
  // What is still in `out` goes last; pieces handed on earlier were emptied from it, so nothing is
  // sent twice.
  emit(out);
}

std::string PlayersPage(const SiteLeague& league, CsvFiles* csvs) {
  std::string page;
  // The page in memory comes from the same writer, its pieces joined in order, so both forms have
  // the same text.
  WritePlayersPage(league, [&](std::string_view piece) { page += piece; }, CsvInto(csvs));
  return page;
}

}  // namespace qvr::site
