// The league's history: every kept season with the top of its standings and its leaders, the
// first placed of each award, and a page for each season as it was.
#include <algorithm>

#include "seasons/season_label.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/leaders.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/season_sections.h"
#include "site/standings.h"
#include "site/winners.h"

namespace qvr::site {

namespace {

// Must agree with the First, Second and Third columns of SeasonsTable(), which writes one cell for
// each of these places.
constexpr size_t kTopTeams = 3;

// The players who share the first place of a leader table, with the figure.
void FirstPlaced(FigureTable& table, const SiteSeason& season, const LeaderTable& leaders) {
  std::string html, text;
  // Before the first game everybody shares the first place at 0.
  for (const Leader& l : AnyGamesPlayed(season) ? leaders.leaders : std::vector<Leader>{}) {
    // Relies on the leaders coming in order of place: the first one below first place, or whom
    // Leads() turns down, ends the list.
    if (l.place != 1 || !leaders.Leads(l)) break;
    html += (html.empty() ? "" : ", ") + PlayerLink(season, l.player);
    text += (text.empty() ? "" : ", ") + PlainName(season.At(l.player));
  }
  // A cell is written even when nobody leads, or the columns after it would shift to the left. The
  // page shows a dash and the CSV field stays empty.
  if (html.empty()) {
    table.Text("\xE2\x80\x93", "");
    return;
  }
  // Those who share the place share its figure, so the front one's serves for all: A and B at 98
  // give "A, B 98" on the page and "A, B (98)" in the CSV.
  html += " <span class=\"figure\">" + leaders.leaders.front().figure + "</span>";
  table.Text(html, text + " (" + leaders.leaders.front().figure + ")");
}

// The heading must be among the tables', since what the search finds is used without a check. The
// reference points into `tables`, which must outlive it.
const LeaderTable& Named(const std::vector<LeaderTable>& tables, std::string_view heading) {
  return *std::find_if(tables.begin(), tables.end(), [&](const LeaderTable& t) { return t.heading == heading; });
}

// Fills one row for each kept season. The cells have to follow kColumns: the label, the number of
// teams, three places and four leaders, nine in all. A null `csvs` is allowed, and then no file is
// added.
void SeasonsTable(std::string& out, const SiteLeague& league, CsvFiles* csvs) {
  static constexpr Column kColumns[] = {
      {"Season", "", false}, {"Teams", ""},           {"First", "", false}, {"Second", "", false},
      {"Third", "", false},  {"Points", "", false},   {"Goals", "", false}, {"Goalie wins", "", false},
      {"GAA", "Goals-against average", false},
  };
  FigureTable table(kColumns, "history.csv");
  for (size_t s = 0; s < league.kept.size(); ++s) {
    const SiteSeason& season = league.kept[s];
    // Ranked by the scoring that the season itself carries, so seasons with different scoring can
    // stand in one table.
    const std::vector<Standing> standings = Standings(season, season.scoring);
    table.Row();
    // The index is the sort key, since labels may sort badly as text, where "10" comes before "9".
    table.Name(SeasonLink(season), season.label, std::to_string(s));
    table.Number(static_cast<int64_t>(season.teams.size()));
    for (size_t place = 0; place < kTopTeams; ++place) {
      // The size is tested first, as a season may have fewer than three teams. A team without
      // games gets a dash too, because its place means nothing yet.
      if (place >= standings.size() || standings[place].games == 0) {
        table.Text("\xE2\x80\x93", "");
        continue;
      }
      const size_t t = standings[place].team;
      const std::string points = std::to_string(standings[place].points);
      table.Text(TeamLink(league, season, t) + " <span class=\"figure\">" + points + "</span>",
                 PlainTeamName(season, t) + " (" + points + ")");
    }
    // Held in variables until the row is done, because Named() returns references into these
    // lists.
    const std::vector<LeaderTable> skaters = SkaterLeaders(season);
    const std::vector<LeaderTable> goalies = GoalieLeaders(season);
    FirstPlaced(table, season, Named(skaters, "P"));
    FirstPlaced(table, season, Named(skaters, "G"));
    FirstPlaced(table, season, Named(goalies, "W"));
    FirstPlaced(table, season, Named(goalies, "GAA"));
  }
  out += "<h2 id=\"seasons\">Seasons</h2>\n" + table.Html();
  table.AddCsv(csvs);
}

// One season found below gives the columns, and the other seasons' awards are matched to them by
// index alone, so the order of the awards must be the same in each. When no season has results,
// neither the section nor its CSV file is made.
void AwardsTable(std::string& out, const SiteLeague& league, CsvFiles* csvs) {
  std::vector<FigureTable::Heading> headings = {{"Season", "", false, "Season"}};
  // The trophies' names from the first season that has places; every season has the same ones.
  const auto ranked = std::find_if(league.kept.begin(), league.kept.end(),
                                   [](const SiteSeason& s) { return !s.awards.results.empty(); });
  if (ranked == league.kept.end()) return;
  for (const AwardResult& award : ranked->awards.results) {
    const AwardNote note = NoteOf(award.header);
    headings.push_back({note.title, note.purpose, false, note.title});
  }
  FigureTable table(std::move(headings), "history-awards.csv");
  for (size_t s = 0; s < league.kept.size(); ++s) {
    const SiteSeason& season = league.kept[s];
    table.Row();
    table.Name(SeasonLink(season), season.label, std::to_string(s));
    for (size_t a = 0; a < ranked->awards.results.size(); ++a) {
      // The index is tested before it is used, since a season may have fewer results than there
      // are columns. An empty list has to be caught here as well, because the first candidate is
      // read below without another check.
      if (a >= season.awards.results.size() || season.awards.results[a].placed.empty() || !AnyGamesPlayed(season)) {
        table.Text("\xE2\x80\x93", "");
        continue;
      }
      const PlayerRef first = *season.awards.players[a][0];
      table.Text(PlayerLink(season, first), PlainName(season.At(first)));
    }
  }
  out += "<h2 id=\"awards\">First placed for each award</h2>\n<p class=\"note\">The candidate each award ranked "
         "first at the season's end, as the awards report ranks them.</p>\n" +
         table.Html();
  table.AddCsv(csvs);
}

// The winners the league entered for the season, beside the candidates above.
void Winners(std::string& out, const SiteLeague& league, const SiteSeason& season) {
  // Without winners the heading is left out along with the list.
  if (season.winners.empty()) return;
  out += "<h2 id=\"winners\">Chosen by the league</h2>\n<ul class=\"names\">";
  for (const seasons::Winner& w : season.winners) {
    const NamedWinner named = WinnerNamed(league, season, w.name);
    // The trophy is escaped here, while the winner's name and team are put in as the markup that
    // WinnerNamed() gives.
    out += "<li>" + TypedText(w.trophy) + ": " + named.html;
    if (!named.team.empty()) out += " (" + named.teamHtml + ")";
    out += "</li>";
  }
  out += "</ul>\n";
}

}  // namespace

std::string HistoryPage(const SiteLeague& league, CsvFiles* csvs) {
  std::string out;
  BeginPage(out, league, "History", Section::History);
  out += "<h1>History</h1>\n";
  // Written before the test for an empty list, so the problems show even when no season is kept.
  for (const std::string& problem : league.keptProblems) out += "<p class=\"note warning\">" + TypedText(problem) + "</p>\n";
  if (league.kept.empty()) {
    out += "<p>No season of the league is kept yet. At a season's end, <code>qvr archive</code> keeps its files "
           "(<code>qvr archive league.ros --season 2026</code>), and the site shows them here.</p>\n";
    // This early way out has to end the page itself.
    EndPage(out, league);
    return out;
  }
  out += "<p class=\"lead\">" + std::to_string(league.kept.size()) +
         (league.kept.size() == 1 ? " season kept" : " seasons kept") + ", in season order.</p>\n";
  SeasonsTable(out, league, csvs);
  AwardsTable(out, league, csvs);
  EndPage(out, league);
  return out;
}

// `kept` must be a valid index into league.kept, as it is used unchecked. The same index finds the
// neighbours for the links at the foot of the page.
std::string SeasonPage(const SiteLeague& league, size_t kept, CsvFiles* csvs) {
  const SiteSeason& season = league.kept[kept];
  std::string out;
  // "Season 9" for a season labelled so, as for one labelled 9.
  const std::string named = TypedText(seasons::SeasonNamed(season.label));
  BeginPage(out, league, named, Section::Season);
  size_t players = 0;
  for (size_t t = 0; t < season.teams.size(); ++t) {
    // The slots include empty ones, so the players are counted one by one instead of adding up the
    // slots.
    for (size_t s = 0; s < season.teams[t].slots; ++s) players += IsEmpty(season.At({t, s})) ? 0 : 1;
  }
  out += "<h1>" + named + "</h1>\n<p class=\"lead\">As it was kept at the season's end: " +
         std::to_string(season.teams.size()) + (season.teams.size() == 1 ? " team, " : " teams, ") +
         std::to_string(players) + (players == 1 ? " player" : " players") + ".</p>\n";
  // The five characters are cut off unseen, so the page's name must end in ".html": s9.html gives
  // the prefix s9-, which all three sections below receive.
  const std::string prefix = season.page.substr(0, season.page.size() - 5) + "-";  // without ".html"
  StandingsSection(out, league, season, prefix, csvs);
  LeadersSection(out, league, season, prefix, csvs);
  AwardsSection(out, league, season, prefix, csvs);
  Winners(out, league, season);
  out += "<nav class=\"pager\" aria-label=\"Other seasons\">";
  // The first season has no link back and the last none onward. The test must come before the
  // index, since kept - 1 would wrap round at 0.
  if (kept > 0) out += "<a class=\"previous\" href=\"" + league.kept[kept - 1].page + "\">\xE2\x86\x90 " + TypedText(league.kept[kept - 1].label) + "</a>";
  out += "<a class=\"all\" href=\"" + std::string(kHistoryFile) + "\">All seasons</a>";
  if (kept + 1 < league.kept.size())
    out += "<a class=\"next\" href=\"" + league.kept[kept + 1].page + "\">" + TypedText(league.kept[kept + 1].label) + " \xE2\x86\x92</a>";
  out += "</nav>\n";
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
