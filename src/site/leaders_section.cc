// The league leaders of a season, skaters and goalies, as cards of ten.
#include "site/html.h"
#include "site/leaders.h"
#include "site/page_parts.h"
#include "site/season_sections.h"

namespace qvr::site {

namespace {

// The cards of one group, and every card's rows in one CSV file beside them.
void LeaderCards(std::string& out, const SiteLeague& league, const SiteSeason& season,
                 const std::vector<LeaderTable>& tables, const std::string& csvName, CsvFiles* csvs) {
  static constexpr Column kCsvColumns[] = {
      {"Table", "", false}, {"Place", ""}, {"Player", "", false}, {"Team", "", false}, {"Figure", ""}};
  // Shared by all the cards of the group; the Table column tells their rows apart.
  FigureTable all(kCsvColumns, csvName);
  out += "<div class=\"grid\">\n";
  for (const LeaderTable& table : tables) {
    out += "<section class=\"card\"><h4>" + table.title + "</h4>\n";
    if (table.leaders.empty()) {
      out += "<p class=\"note\">" + table.nobody + "</p></section>\n";
      continue;
    }
    // Nobody leads with none of a count: the rows from the first 0 on are left out.
    if (!table.Leads(table.leaders.front())) {
      // Lowers the first letter to fit the middle of a sentence, Penalty minutes becoming penalty
      // minutes. The arithmetic holds only for a title that starts with a capital A to Z, as the
      // count tables' titles do.
      std::string what = table.title;
      what[0] = static_cast<char>(what[0] - 'A' + 'a');
      out += "<p class=\"note\">Nobody has any " + what + ".</p></section>\n";
      continue;
    }
    out += "<table class=\"sortable\"><thead><tr><th scope=\"col\" class=\"n\">#</th><th scope=\"col\">Player</th>"
           "<th scope=\"col\">Team</th><th scope=\"col\" class=\"n\">" +
           table.heading + "</th></tr></thead>\n<tbody>\n";
    for (const Leader& leader : table.leaders) {
      // Counts run highest first, so nothing after the first 0 can be above it.
      if (!table.Leads(leader)) break;
      out += "<tr>";
      NumberCell(out, static_cast<int64_t>(leader.place));
      out += "<td>" + PlayerLink(season, leader.player) + "</td>";
      Cell(out, TeamShortLink(league, season, leader.player.team));
      NumberCell(out, leader.figure);
      out += "</tr>\n";
      all.Row();
      all.Text(table.title, table.title);
      all.Number(static_cast<int64_t>(leader.place));
      all.Text({}, PlainName(season.At(leader.player)));
      all.Text({}, PlainTeamName(season, leader.player.team));
      // A dash is for the eye only; the file gets an empty field instead.
      all.Figure({}, leader.figure == "\xE2\x80\x93" ? "" : leader.figure);
    }
    out += "</tbody></table>\n";
    // When the last row is a 0 it was left out above, and so is the tally of others with 0.
    if (table.moreTied > 0 && table.Leads(table.leaders.back()))
      out += "<p class=\"note\">and " + std::to_string(table.moreTied) + " more with " + table.leaders.back().figure +
             "</p>\n";
    out += "</section>\n";
  }
  out += "</div>\n";
  // Link and file go together: with no rows, neither is made.
  if (all.rows() > 0) {
    out += CsvLink(all.csvName());
    all.AddCsv(csvs);
  }
}

}  // namespace

// The prefix goes before both CSV names, so that several seasons' files can lie side by side
// without clashing.
void LeadersSection(std::string& out, const SiteLeague& league, const SiteSeason& season, std::string_view csvPrefix,
                    CsvFiles* csvs) {
  out += "<h2 id=\"leaders\">League leaders</h2>\n";
  // Comes before any ranking, so a season without figures gets one sentence instead of a row of
  // empty cards.
  if (!AnyGamesPlayed(season)) {
    out += "<p class=\"note\">" + std::string(kNoGamesYet) + "</p>\n";
    return;
  }
  out += "<h3>Skaters</h3>\n";
  LeaderCards(out, league, season, SkaterLeaders(season), std::string(csvPrefix) + "skater-leaders.csv", csvs);
  // Needed here for the wording only; GoalieLeaders works out the same threshold itself from the
  // same season, so the note and the ranking agree.
  const GoalieThreshold threshold = GoalieThresholdOf(season);
  out += "<h3>Goalies</h3>\n<p class=\"note\">Goalies who played at least " + std::to_string(threshold.minutes) +
         " minutes, a quarter of the most any goalie played (" + std::to_string(threshold.mostMinutes) +
         "), as for the awards.</p>\n";
  LeaderCards(out, league, season, GoalieLeaders(season), std::string(csvPrefix) + "goalie-leaders.csv", csvs);
}

}  // namespace qvr::site
