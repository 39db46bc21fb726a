// The site's front page: the standings, the teams' rosters in figures and charts, the league
// leaders and the award candidates.
#include <algorithm>
#include <vector>

#include "data/rating.h"
#include "seasons/season_label.h"
#include "site/charts.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"
#include "site/season_sections.h"

namespace qvr::site {

namespace {

// An en dash as UTF-8 bytes, shown where a team without players has no average.
constexpr const char* kDash = "\xE2\x80\x93";

// One team's sums, left undivided so that the table and the charts can both work from them. Both
// averages share one divisor, so players must count exactly the records that went into the sums.
struct TeamFigures {
  size_t players = 0;
  size_t ratingSum = 0;
  size_t ageSum = 0;
  int64_t payroll = 0;
  // Needs players above 0: callers leave empty teams out or go through AverageText, which tests
  // first.
  long double Average(size_t sum) const { return static_cast<long double>(sum) / static_cast<long double>(players); }
  // Halves go to even: ratings adding up to 273 over 4 players average 68.25 and read 68.2.
  std::string AverageText(size_t sum) const { return players == 0 ? kDash : DecimalText(Average(sum), 1); }
};

// Reads no further than the team's own slot count, which is below a full block when the roster
// runs short, so no slot past the roster's end is asked for.
TeamFigures FiguresOf(const SiteLeague& league, size_t team) {
  TeamFigures f;
  for (size_t s = 0; s < league.teams[team].slots; ++s) {
    const TRosPlayer& p = league.At({team, s});
    if (IsEmpty(p)) continue;
    ++f.players;
    f.ratingSum += OverallRating(p);
    f.ageSum += p.Age;
    f.payroll += p.Salary;
  }
  return f;
}

constexpr Column kRosterColumns[] = {
    {"Team", "", false}, {"Players", ""}, {"Ovr", "Average overall rating"}, {"Age", "Average age"},
    {"Payroll", "The players' salaries added up"},
};

// Entry t of figures must belong to team t, as IndexPage fills it. Rows keep the team file's
// order.
void RostersSection(std::string& out, const SiteLeague& league, const std::vector<TeamFigures>& figures, CsvFiles* csvs) {
  if (league.teams.empty()) return;
  out += "<h2 id=\"rosters\">Rosters</h2>\n";
  FigureTable table(kRosterColumns, "rosters.csv");
  for (size_t t = 0; t < league.teams.size(); ++t) {
    const TeamFigures& f = figures[t];
    table.Row();
    table.Name(TeamLink(league, t), PlainTeamName(league, t), TeamName(league, t));
    table.Number(static_cast<int64_t>(f.players));
    const std::string rating = f.AverageText(f.ratingSum), age = f.AverageText(f.ageSum);
    // Without players the shown text is a dash, but the second text stays empty, so the dash is
    // not passed on as a figure.
    table.Figure(rating, f.players == 0 ? "" : rating);
    table.Figure(age, f.players == 0 ? "" : age);
    // The plain digits go along with the grouped text, 3775000 beside 3,775,000, because the
    // commas would get in the way of reading it as a number.
    table.Figure(GroupedText(f.payroll), NumberText(f.payroll), NumberText(f.payroll));
  }
  out += table.Html();
  table.AddCsv(csvs);
}

void ChartsSection(std::string& out, const SiteLeague& league, const std::vector<TeamFigures>& figures) {
  std::vector<Bar> bars;
  std::vector<size_t> order;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    // An empty team would divide 0 by 0, and the resulting NaN compares false with everything,
    // which breaks the ordering the sort relies on.
    if (figures[t].players > 0) order.push_back(t);
  }
  // Best first; between equals, in the team file's order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return figures[a].Average(figures[a].ratingSum) > figures[b].Average(figures[b].ratingSum);
  });
  for (const size_t t : order) {
    const long double average = figures[t].Average(figures[t].ratingSum);
    // Only the label is rounded: averages of 68.24 and 68.16 both read 68.2, yet they were sorted
    // by their true values.
    bars.push_back({TeamName(league, t), average, DecimalText(average, 1), TeamFile(t), Tone::Plain});
  }
  // These point into the league's own roster, so they hold only while that roster stays in place.
  std::vector<const TRosPlayer*> players;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) {
      if (!IsEmpty(league.At({t, s}))) players.push_back(&league.At({t, s}));
    }
  }
  out += "<h2 id=\"ratings\">Overall rating by team</h2>\n";
  out += BarChart("ratings-chart", "Average overall rating of each team's players, best first", bars,
                  "Average overall rating");
  out += "<h2 id=\"ages\">Ages in the league</h2>\n";
  out += AgeChart("ages-chart", "Players of the league by age", players);
}

// When the page was made, as the files tell: the season and its games.
void When(std::string& out, const SiteLeague& league, const std::optional<SinceLastSite>& since) {
  const std::string label = SeasonNowLabel(league);
  const int64_t games = GamesPlayedNow(league);
  out += "<p class=\"when\">";
  if (!label.empty()) out += TypedText(seasons::SeasonNamed(label)) + " \xC2\xB7 ";
  // The phrase opens the sentence only when no season label stands before it, hence the two
  // spellings.
  if (games == 0) out += label.empty() ? "No games played yet" : "no games played yet";
  else out += std::to_string(games) + (games == 1 ? " game" : " games") + " played";
  if (HasHistory(league))
    out += " \xC2\xB7 the records of every season in the <a href=\"" + std::string(kAlmanacFile) + "\">almanac</a>";
  out += "</p>\n";
  // Nothing to tell when nothing changed, so that a site made again over itself is the same.
  if (since && (since->games > 0 || since->moved > 0 || since->developed > 0))
    out += "<p class=\"since\">" + SinceText(*since) + "</p>\n";
}

// The commissioner's note, paragraphs parted by blank lines, each line kept as typed.
void Note(std::string& out, const SiteLeague& league) {
  // One empty paragraph to begin with, so that back() is valid from the first line on. Only the
  // last paragraph can be empty, since a new one is opened only after one with text.
  std::vector<std::string> paragraphs(1);
  std::string_view text = league.note;
  // A UTF-8 byte order mark at the start is no part of the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  for (size_t at = 0; at < text.size();) {
    // The last line may lack a newline: find then gives npos, min turns that into the text's size,
    // and at lands one past it, which ends the loop.
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // A line of blanks closes the paragraph. Further ones, or blanks before any text, open nothing
    // more: a, blank, blank, b gives two paragraphs.
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (!paragraphs.back().empty()) paragraphs.emplace_back();
      continue;
    }
    // Put before every line but a paragraph's first, so no break trails at the end. It is added as
    // markup, since AppendTypedText would escape it.
    if (!paragraphs.back().empty()) paragraphs.back() += "<br>\n";
    AppendTypedText(paragraphs.back(), line);
  }
  // Blank lines at the end leave an empty paragraph open, as does a note without text; the latter
  // then writes no section at all.
  if (paragraphs.back().empty()) paragraphs.pop_back();
  if (paragraphs.empty()) return;
  out += "<section class=\"commissioner\" aria-labelledby=\"note\">\n<h2 id=\"note\">From the commissioner</h2>\n";
  for (const std::string& p : paragraphs) out += "<p>" + p + "</p>\n";
  out += "</section>\n";
}

}  // namespace

std::string IndexPage(const SiteLeague& league, CsvFiles* csvs) { return IndexPage(league, csvs, std::nullopt); }

std::string IndexPage(const SiteLeague& league, CsvFiles* csvs, const std::optional<SinceLastSite>& since) {
  // Worked out once, then shared by the rosters table and the charts.
  std::vector<TeamFigures> figures;
  size_t players = 0;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    figures.push_back(FiguresOf(league, t));
    players += figures.back().players;
  }
  std::string out;
  out.reserve(256 * 1024);
  // Escaped once here for both uses below; escaping it again would show the entities themselves.
  const std::string title = TypedText(league.title);
  BeginPage(out, league, title, Section::Teams);
  out += "<h1>" + title + "</h1>\n<p class=\"lead\">" + std::to_string(league.teams.size()) +
         (league.teams.size() == 1 ? " team, " : " teams, ") + std::to_string(players) +
         (players == 1 ? " player" : " players") + "</p>\n";
  When(out, league, since);
  Note(out, league);
  for (const std::string& problem : league.managersProblems) out += "<p class=\"note warning\">" + TypedText(problem) + "</p>\n";
  // Teams take their slots from the roster in turn, so a short one runs out at the last teams: 3
  // teams and 120 records give 50, 50 and 20 slots, and one team is counted.
  const size_t missing = static_cast<size_t>(
      std::count_if(league.teams.begin(), league.teams.end(), [](const SiteTeam& t) { return t.slots < kSlotsPerTeam; }));
  if (missing > 0)
    out += "<p class=\"note\">The roster is shorter than the team file needs: " + std::to_string(missing) +
           (missing == 1 ? " team has" : " teams have") + " fewer than 50 slots in it.</p>\n";
  // The opposite case: 3 teams and 160 records leave 10 slots over.
  if (league.recordsBeyondTeams > 0)
    out += "<p class=\"note\">The roster holds " + std::to_string(league.recordsBeyondTeams) +
           " slots after the last team's block; they belong to no team and are not shown.</p>\n";
  // The league is also its own current season, so it is passed in both roles, and the empty prefix
  // leaves the CSV names bare.
  StandingsSection(out, league, league, "", csvs);
  RostersSection(out, league, figures, csvs);
  ChartsSection(out, league, figures);
  LeadersSection(out, league, league, "", csvs);
  AwardsSection(out, league, league, "", csvs);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
