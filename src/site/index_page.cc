// The site's front page: the teams with their results and ratings, charts of the league, the
// league leaders and the award candidates.
#include <algorithm>
#include <cctype>
#include <vector>

#include "data/rating.h"
#include "site/charts.h"
#include "site/html.h"
#include "site/leaders.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"

namespace qvr::site {

namespace {

// Shown in place of an average when a team has no players.
constexpr const char* kDash = "\xE2\x80\x93";

// One team's head count and sums. The sums are kept rather than averages, so that the table and
// the chart each divide them for themselves; FiguresOf fills them in.
struct TeamFigures {
  size_t players = 0;
  size_t ratingSum = 0;
  size_t ageSum = 0;
  // Two players with a rating sum of 151 give "75.5". The test for no players avoids dividing by
  // zero.
  std::string Average(size_t sum) const {
    return players == 0 ? kDash : DecimalText(static_cast<long double>(sum) / static_cast<long double>(players), 1);
  }
};

TeamFigures FiguresOf(const SiteLeague& league, size_t team) {
  TeamFigures f;
  // The bound is the team's own slot count, which can be lower than kSlotsPerTeam when the roster
  // is short. Empty slots add neither to the count nor to the sums, so they do not pull the
  // averages down.
  for (size_t s = 0; s < league.teams[team].slots; ++s) {
    const TRosPlayer& p = league.At({team, s});
    if (IsEmpty(p)) continue;
    ++f.players;
    f.ratingSum += OverallRating(p);
    f.ageSum += p.Age;
  }
  return f;
}

// The order must match the cells TeamsSection writes for each row; a column added, moved or
// removed here needs the same change there.
constexpr Column kTeamColumns[] = {
    {"#", "Place in the team file"},
    {"Team", "", false},
    {"Abbr", "Abbreviation", false},
    {"R1", "First result count of the team file"},
    {"R2", "Second result count of the team file"},
    {"R3", "Third result count of the team file"},
    {"Games", "The three result counts together"},
    {"Players", ""},
    {"Ovr", "Average overall rating"},
    {"Age", "Average age"},
};

// figures must hold one entry per team in the order of league.teams, since both are read with the
// same index. IndexPage builds it that way.
void TeamsSection(std::string& out, const SiteLeague& league, const std::vector<TeamFigures>& figures) {
  out += "<h2 id=\"teams\">Teams</h2>\n";
  if (league.teams.empty()) {
    out += "<p>The team file lists no teams.</p>\n";
    return;
  }
  out += "<div class=\"scroll\"><table class=\"sortable\">\n";
  HeaderRow(out, kTeamColumns);
  out += "<tbody>\n";
  for (size_t t = 0; t < league.teams.size(); ++t) {
    const SiteTeam& team = league.teams[t];
    const TeamFigures& f = figures[t];
    out += "<tr>";
    // The place is counted from 1, while the index t, also used for the links, starts at 0.
    NumberCell(out, static_cast<int64_t>(t + 1));
    out += "<td class=\"name\">" + TeamLink(league, t) + "</td>";
    Cell(out, TeamAbbrev(league, t));
    for (const uint8_t result : team.results) NumberCell(out, result);
    NumberCell(out, int64_t{team.results[0]} + team.results[1] + team.results[2]);
    NumberCell(out, static_cast<int64_t>(f.players));
    NumberCell(out, f.Average(f.ratingSum));
    NumberCell(out, f.Average(f.ageSum));
    out += "</tr>\n";
  }
  out += "</tbody></table></div>\n";
}

void ChartsSection(std::string& out, const SiteLeague& league, const std::vector<TeamFigures>& figures) {
  std::vector<Bar> bars;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    const TeamFigures& f = figures[t];
    // A team without players gets no bar: it has no average, and the division below would be by
    // zero. Such a team still has its row in the table, with dashes.
    if (f.players == 0) continue;
    const long double average = static_cast<long double>(f.ratingSum) / static_cast<long double>(f.players);
    bars.push_back({TeamName(league, t), average, DecimalText(average, 1), TeamFile(t), Tone::Plain});
  }
  // Holds pointers to the league's own records, so nothing is copied; they are used only within
  // this call, while the league is alive.
  std::vector<const TRosPlayer*> players;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) {
      if (!IsEmpty(league.At({t, s}))) players.push_back(&league.At({t, s}));
    }
  }
  out += "<h2 id=\"ratings\">Overall rating by team</h2>\n";
  // The scale of 100 keeps the axis running from 0 to at least 100, with ticks 20 apart when no
  // average is higher, so bar lengths show the rating itself and not just the distance to the best
  // team.
  out += BarChart("ratings-chart", "Average overall rating of each team's players", bars, 100);
  out += "<h2 id=\"ages\">Ages in the league</h2>\n";
  out += AgeChart("ages-chart", "Players of the league by age", players);
}

void LeaderCards(std::string& out, const SiteLeague& league, const std::vector<LeaderTable>& tables) {
  out += "<div class=\"grid\">\n";
  for (const LeaderTable& table : tables) {
    out += "<section class=\"card\"><h3>" + table.title + "</h3>\n";
    // An empty table gets its own sentence instead of a header without rows. The section has to be
    // closed here, because continue skips the closing tag at the end of the loop.
    if (table.leaders.empty()) {
      out += "<p class=\"note\">" + table.nobody + "</p></section>\n";
      continue;
    }
    out += "<table class=\"sortable\"><thead><tr><th scope=\"col\" class=\"n\">#</th><th scope=\"col\">Player</th>"
           "<th scope=\"col\">Team</th><th scope=\"col\" class=\"n\">" +
           table.heading + "</th></tr></thead>\n<tbody>\n";
    for (const Leader& leader : table.leaders) {
      out += "<tr>";
      // The place comes from the ranking, not from the row number, since tied players share one.
      NumberCell(out, static_cast<int64_t>(leader.place));
      out += "<td>" + PlayerLink(league, leader.player) + "</td>";
      // The link shows the abbreviation, or the full name when the abbreviation is empty, so that
      // it always has something to click on as long as the team has a name.
      Cell(out, "<a href=\"" + TeamFile(leader.player.team) + "\">" +
                    (TeamAbbrev(league, leader.player.team).empty() ? TeamName(league, leader.player.team)
                                                                    : TeamAbbrev(league, leader.player.team)) +
                    "</a>");
      NumberCell(out, leader.figure);
      out += "</tr>\n";
    }
    out += "</tbody></table>\n";
    // moreTied counts players beyond the last row whose key equals that row's, so its figure
    // stands for all of them. It rises only after the rows are full, which means back() has a row
    // to return.
    if (table.moreTied > 0)
      out += "<p class=\"note\">and " + std::to_string(table.moreTied) + " more with " + table.leaders.back().figure +
             "</p>\n";
    out += "</section>\n";
  }
  out += "</div>\n";
}

void LeadersSection(std::string& out, const SiteLeague& league) {
  out += "<h2 id=\"leaders\">League leaders</h2>\n<h3>Skaters</h3>\n";
  LeaderCards(out, league, SkaterLeaders(league));
  // GoalieLeaders works out the same threshold again from the same league, so the minutes named in
  // the note are those the tables were filtered by.
  const GoalieThreshold threshold = GoalieThresholdOf(league);
  out += "<h3>Goalies</h3>\n<p class=\"note\">Goalies who played at least " + std::to_string(threshold.minutes) +
         " minutes, a quarter of the most any goalie played (" + std::to_string(threshold.mostMinutes) +
         "), as for the awards.</p>\n";
  LeaderCards(out, league, GoalieLeaders(league));
}

// "---      KELM TROPHY      ---" is headed "Kelm Trophy".
std::string AwardTitle(std::string_view header) {
  // Strips hyphens and spaces from both ends only; a hyphen inside the name stays. A header made
  // of nothing else finds no begin and gives an empty title.
  const size_t begin = header.find_first_not_of("- ");
  const size_t end = header.find_last_not_of("- ");
  std::string title(begin == std::string_view::npos ? std::string_view() : header.substr(begin, end - begin + 1));
  bool first = true;
  for (char& c : title) {
    // A letter is upper case at the start and after a space, lower case elsewhere: "KELM TROPHY"
    // becomes "Kelm Trophy", but "ALL-STAR" would become "All-star". The cast to unsigned char is
    // needed because toupper and tolower are undefined for negative values.
    c = static_cast<char>(first ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    first = c == ' ';
  }
  // Conversion comes last, so that the case change works on single bytes and not on parts of UTF-8
  // sequences or character references.
  return LeagueText(title);
}

// Goalies and skaters share the games at the start and the score at the end; the middle depends on
// the position. A skater with 30 goals and 45 assists reads "30 G", "45 A", "75 P". A goalie's
// averages go through AverageText and SaveText, which write a dash where there is nothing to
// divide by.
std::string AwardFigures(const TAwardCandidate& c) {
  std::string text = "GP " + std::to_string(c.GamesPlayed);
  if (c.Position == kGoalie) {
    text += " \xC2\xB7 GAA " + AverageText(c) + " \xC2\xB7 SV% " + SaveText(c) + " \xC2\xB7 SO " + std::to_string(c.Shutouts);
  } else {
    text += " \xC2\xB7 " + std::to_string(c.Goals) + " G \xC2\xB7 " + std::to_string(c.Assists) + " A \xC2\xB7 " +
            std::to_string(c.Goals + c.Assists) + " P";
  }
  return text + " \xC2\xB7 score " + std::to_string(c.AwardScore);
}

void AwardsSection(std::string& out, const SiteLeague& league) {
  out += "<h2 id=\"awards\">Award candidates</h2>\n";
  const AwardPlaces& awards = league.awards;
  // Without results the note is shown in place of the cards. It goes through AppendTypedText, so
  // any markup characters in it are escaped.
  if (awards.results.empty()) {
    out += "<p class=\"note\">";
    AppendTypedText(out, awards.note);
    out += "</p>\n";
    return;
  }
  out += "<p class=\"lead\">The three best placed for each award, as the awards report ranks them.</p>\n";
  out += "<div class=\"grid\">\n";
  for (size_t a = 0; a < awards.results.size(); ++a) {
    const AwardResult& award = awards.results[a];
    out += "<section class=\"card\"><h3>" + AwardTitle(award.header) + "</h3>\n";
    if (award.placed.empty()) {
      out += "<p class=\"note\">Nobody qualifies.</p></section>\n";
      continue;
    }
    out += "<ol class=\"places\">\n";
    for (size_t place = 0; place < award.placed.size(); ++place) {
      const TAwardCandidate& c = award.placed[place];
      // awards.players runs parallel to awards.results: the same award index, then the same place.
      // The two must keep the same shape, or a candidate would be linked to someone else's page.
      const auto& player = awards.players[a][place];
      out += "<li>";
      if (player) {
        out += PlayerLink(league, *player) + " ";
        AppendPosition(out, c.Position);
        out += " " + TeamLink(league, player->team);
      } else {
        // With no roster player to link to, name and team come from the candidate's own
        // fixed-width fields as plain text. Their full size is passed, so no terminating zero is
        // relied on.
        out += TrimmedLeagueText(std::string_view(c.Name, sizeof c.Name)) + " ";
        AppendPosition(out, c.Position);
        out += " " + TrimmedLeagueText(std::string_view(c.TeamName, sizeof c.TeamName));
      }
      out += "<br><span class=\"figures\">" + AwardFigures(c) + "</span></li>\n";
    }
    out += "</ol></section>\n";
  }
  out += "</div>\n";
}

}  // namespace

std::string IndexPage(const SiteLeague& league) {
  // The figures are gathered before anything is written, because the lead line already needs the
  // total number of players and two sections share them.
  std::vector<TeamFigures> figures;
  size_t players = 0;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    figures.push_back(FiguresOf(league, t));
    players += figures.back().players;
  }
  std::string out;
  // Room set aside in advance saves repeated copying as the page grows; a larger page still works.
  out.reserve(256 * 1024);
  std::string title;
  // Escaped once here, then used both by BeginPage and in the heading; escaping it again would
  // show the references as text.
  AppendTypedText(title, league.title);
  BeginPage(out, league, title, Section::Teams);
  out += "<h1>" + title + "</h1>\n<p class=\"lead\">" + std::to_string(league.teams.size()) +
         (league.teams.size() == 1 ? " team, " : " teams, ") + std::to_string(players) +
         (players == 1 ? " player" : " players") + "</p>\n";
  // Counts the teams whose block is cut short in the roster. Unfilled slots inside a full block do
  // not count as missing.
  const size_t missing = static_cast<size_t>(
      std::count_if(league.teams.begin(), league.teams.end(), [](const SiteTeam& t) { return t.slots < kSlotsPerTeam; }));
  if (missing > 0)
    out += "<p class=\"note\">The roster is shorter than the team file needs: " + std::to_string(missing) +
           (missing == 1 ? " team has" : " teams have") + " fewer than 50 slots in it.</p>\n";
  if (league.recordsBeyondTeams > 0)
    out += "<p class=\"note\">The roster holds " + std::to_string(league.recordsBeyondTeams) +
           " slots after the last team's block; they belong to no team and are not shown.</p>\n";
  TeamsSection(out, league, figures);
  ChartsSection(out, league, figures);
  LeadersSection(out, league);
  AwardsSection(out, league);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
