// A player's own page: his record's fields in words, his ratings, this season's line and his
// career season by season, with totals.
#include <algorithm>
#include <optional>

#include "data/rating.h"
#include "site/development.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/player_tables.h"

namespace qvr::site {

namespace {

// Only a count of exactly 1 takes the singular, so 0 reads "0 games".
std::string Plural(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The value goes into the page as it stands, so the caller must hand over text that is already fit
// for HTML.
void Field(std::string& out, const char* name, const std::string& value) {
  out += "<li><span>";
  out += name;
  out += "</span> <b>" + value + "</b></li>";
}

void RecordFields(std::string& out, const TRosPlayer& p) {
  out += "<ul class=\"record\">";
  Field(out, "Position", PositionName(p.Position));
  Field(out, "Age", std::to_string(p.Age));
  Field(out, "Height", std::to_string(p.Height));
  Field(out, "Weight", std::to_string(p.Weight));
  // Any value but 1 reads as left.
  Field(out, "Hand", p.Hand == 1 ? "Right" : "Left");
  Field(out, "Nationality", LeagueText(std::string_view(p.Nationality, sizeof p.Nationality)));
  Field(out, "Contract", p.Contract == 0 ? std::string("None") : Plural(p.Contract, "season left", "seasons left"));
  Field(out, "Salary", GroupedText(p.Salary));
  Field(out, "Rookie", IsRookie(p) ? "Yes" : "No");
  // 0 and 99 have words of their own and are told apart before the plain count of games.
  Field(out, "Suspension",
        p.Suspension == 0 ? std::string("None")
                          : p.Suspension == 99 ? std::string("Holdout (99 games)") : Plural(p.Suspension, "game", "games"));
  out += "</ul>\n";
}

// The CSV file of his team's table that holds his figures too.
std::string TeamCsv(size_t team, const TRosPlayer& p, bool season) {
  // Files count teams from 1 while the code counts from 0: a goalie of team 0 has his season's
  // figures in "team-1-goalies-season.csv".
  return "team-" + std::to_string(team + 1) + (p.Position == kGoalie ? "-goalies" : "-skaters") +
         (season ? "-season" : "") + ".csv";
}

// The team is given only for a player on the roster now; without it there is no team file to link
// to.
void Ratings(std::string& out, const TRosPlayer& p, std::optional<size_t> team) {
  // The headings are made once and kept without rows; each call copies them and adds its row to
  // the copy. With the first two gone, 15 are left: overall, the 13 skills and the extra rating,
  // in the order of the cells below.
  static const FigureTable kColumns = [] {
    std::vector<FigureTable::Heading> headings = RatingHeadings(false);
    headings.erase(headings.begin(), headings.begin() + 2);  // nationality and age are told above
    return FigureTable(headings, "");
  }();
  FigureTable table(kColumns, "");
  table.Row();
  table.Number(OverallRating(p));
  for (int k = 1; k <= 13; ++k) table.Number(p.Skill(k));
  table.Number(p.ExtraRating);
  out += "<h2>Ratings</h2>\n" + table.Html("");
  if (team) out += CsvLink(TeamCsv(*team, p, false));
}

void ThisSeason(std::string& out, const SiteLeague& league, const TRosPlayer& p, size_t team) {
  const bool goalie = p.Position == kGoalie;
  // Both sets of headings are made at the first call, whichever kind the player is, and the row
  // goes into a copy so that no player's figures stay in the shared tables.
  static const FigureTable kSkaters(SkaterSeasonHeadings(), ""), kGoalies(GoalieSeasonHeadings(), "");
  FigureTable table(goalie ? kGoalies : kSkaters, "");
  table.Row();
  if (goalie) GoalieSeasonCells(table, p);
  else SkaterSeasonCells(table, p);
  out += "<h2>This season</h2>\n";
  // When the roster has no figures of its own season, there must be a kept season to name, as
  // back() needs one.
  if (!league.nowOwnSeason)
    out += "<p class=\"note\">The roster holds the figures of season " + TypedText(league.kept.back().label) +
           " still, the last season kept.</p>\n";
  out += table.Html("") + CsvLink(TeamCsv(team, p, true));
}

// The career's lines of one kind, skater or goalie, with their totals.
void CareerTable(std::string& out, const SiteLeague& league, std::span<const seasons::CareerLine> lines, bool goalies) {
  // Four columns come before the figures, and both the season rows and the totals row must fill
  // them before the shared cell functions add the rest.
  const auto columns = [](bool ofGoalies) {
    std::vector<FigureTable::Heading> headings = {HeadingOf("Season", "", false), HeadingOf("Team", "", false),
                                                  HeadingOf("Age"), HeadingOf("Ovr", "Overall rating then")};
    const auto figures = ofGoalies ? GoalieSeasonHeadings() : SkaterSeasonHeadings();
    headings.insert(headings.end(), figures.begin(), figures.end());
    return FigureTable(headings, "");
  };
  static const FigureTable kSkaters = columns(false), kGoalies = columns(true);
  FigureTable table(goalies ? kGoalies : kSkaters, "");
  // These are pointers into the rosters, kept for the totals row and to tell whether there was any
  // line at all.
  std::vector<const TRosPlayer*> counted;
  for (const seasons::CareerLine& line : lines) {
    const SiteSeason& season = league.Season(line.season);
    const TRosPlayer& p = season.roster[line.record];
    // The position in that season's record decides, not the one he has now, so a player who
    // changed between goalie and skater has lines in both tables.
    if ((p.Position == kGoalie) != goalies) continue;
    counted.push_back(&p);
    // A roster holds its teams one after another, kSlotsPerTeam records each: were that 50, record
    // 120 would be slot 20 of team 2.
    const size_t team = line.record / kSlotsPerTeam;
    table.Row();
    // A season without a label is the roster as it stands now, which has no season page to link
    // to.
    if (season.label.empty()) table.Name("Now", "Now", std::to_string(line.season));
    else table.Name(SeasonLink(season), season.label, std::to_string(line.season));
    table.Text(TeamShortLink(league, season, team), PlainTeamName(season, team));
    table.Number(p.Age);
    table.Number(OverallRating(p));
    if (goalies) GoalieSeasonCells(table, p);
    else SkaterSeasonCells(table, p);
  }
  // Nothing has been written to the page yet, so a kind he never played leaves no heading and no
  // empty table.
  if (counted.empty()) return;
  table.Totals();
  table.Text("Total", "Total");
  // The number of seasons stands under Team, and two blanks fill Age and Ovr, which have no total,
  // so that the sums fall under their own columns.
  table.Text(Plural(static_cast<int64_t>(counted.size()), "season", "seasons"), {});
  table.Text({}, {});
  table.Text({}, {});
  if (goalies) GoalieTotalCells(table, counted);
  else SkaterTotalCells(table, counted);
  out += "<h3>" + std::string(goalies ? "As a goalie" : "As a skater") + "</h3>\n" + table.Html();
}

void Career(std::string& out, const SiteLeague& league, std::span<const seasons::CareerLine> all) {
  out += "<h2 id=\"career\">Career</h2>\n";
  std::vector<seasons::CareerLine> lines;
  for (const seasons::CareerLine& line : all) {
    if (line.season < league.NowIndex() || league.nowOwnSeason) lines.push_back(line);
  }
  if (lines.empty()) {
    out += "<p class=\"note\">No season of his is kept yet.</p>\n";
    return;
  }
  // Both calls get all the lines, and each takes those of its own kind.
  CareerTable(out, league, lines, false);
  CareerTable(out, league, lines, true);
  out += CsvLink(kCareersCsv);
}

// The players of his name whom the records could not always tell from him.
void Namesakes(std::string& out, const SiteLeague& league, size_t career) {
  const std::vector<size_t> others = league.NamesakesOf(career);
  if (others.empty()) return;
  out += "<p class=\"note warning\">The records cannot always tell him from ";
  for (size_t i = 0; i < others.size(); ++i) {
    // Each namesake is described from the last line of his career, so his position and age are
    // those of that season, which is named beside them.
    const seasons::CareerLine& last = league.careers[others[i]].back();
    const SiteSeason& season = league.Season(last.season);
    const TRosPlayer& p = season.roster[last.record];
    // The last name is joined by "and", those between by commas: three names read "A, B and C".
    out += i == 0 ? "" : i + 1 == others.size() ? " and " : ", ";
    out += "<a href=\"" + PlayerFile(others[i]) + "\">" + PlayerName(p) + "</a> (" + PositionName(p.Position) + ", " +
           std::to_string(p.Age) + ", " + (season.label.empty() ? std::string("now") : TypedText(season.label)) + ")";
  }
  out += others.size() == 1 ? ", a player of the same name and record" : ", players of the same name and record";
  out += ": some of their seasons may be on each other's pages.</p>\n";
}

}  // namespace

// The career must have at least one line: its last one gives the name, the position and the team,
// and tells whether he is on the roster now. The parts about a current team are left out for those
// who are not.
std::string PlayerPage(const SiteLeague& league, size_t career) {
  const std::span<const seasons::CareerLine> lines = league.careers[career];
  const seasons::CareerLine& last = lines.back();
  const SiteSeason& season = league.Season(last.season);
  const TRosPlayer& p = season.roster[last.record];
  const bool now = last.season == league.NowIndex();
  const size_t team = last.record / kSlotsPerTeam;
  // A player let go since is in the database now: his record there is the one of now.
  const uint32_t agent = league.database ? league.database->AgentOf(static_cast<uint32_t>(career)) : FreeAgents::kNone;
  // The fields and ratings below are told from this record, while the name, position and shirt
  // number in the heading come from the roster line. An agent other than kNone is found only when
  // there is a database, so reading it here needs no second test.
  const TRosPlayer& record = now || agent == FreeAgents::kNone ? p : league.database->players[agent];
  std::string out;
  out.reserve(16 * 1024);
  const std::string name = PlayerName(p);
  BeginPage(out, league, name, Section::Player, /*inFolder=*/true);
  out += "<h1>" + name + "</h1>\n<p class=\"lead\">";
  AppendPosition(out, p.Position);
  out += " No. " + std::to_string(p.ShirtNo) + " \xC2\xB7 ";
  if (now) {
    out += TeamLink(league, team) + "</p>\n";
  } else {
    out += "Last kept with " + TeamLink(league, season, team) + " in season " + SeasonLink(season) +
           "; not in the league's roster now";
    if (agent != FreeAgents::kNone) {
      out += ", and a <a href=\"" + std::string(kPoolFile) + "\">free agent</a> in ";
      AppendTypedText(out, league.databaseName);
    }
    out += ".</p>\n";
  }
  Namesakes(out, league, career);
  RecordFields(out, record);
  Ratings(out, record, now ? std::optional(team) : std::nullopt);
  // The remainder is his slot within the team, as the quotient above is the team.
  if (now) DevelopmentLine(out, league, {team, last.record % kSlotsPerTeam});
  if (now) ThisSeason(out, league, p, team);
  // With no season kept, a career could only repeat the figures of the roster now.
  if (!league.kept.empty()) Career(out, league, lines);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
