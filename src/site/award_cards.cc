// The award candidates of a season: for each trophy what it is for, the figure it ranks by,
// and its three best placed, as the awards report ranks them.
#include <cctype>

#include "site/html.h"
#include "site/leaders.h"
#include "site/page_parts.h"
#include "site/season_sections.h"

namespace qvr::site {

namespace {

// The two escaped bytes are the middle dot in UTF-8, with a space on either side. The closing
// space also ends the last hex escape, which would swallow a following hex digit.
constexpr const char* kDot = " \xC2\xB7 ";
// Starts with a space and has no full stop, because NoteOf sets it between a comma and a closing
// ".".
constexpr const char* kQualified = " among the goalies who played at least a quarter of the most minutes any goalie played";

// "---      KELM TROPHY      ---" is headed "Kelm Trophy".
std::string AwardTitle(std::string_view header) {
  // Dashes and spaces are stripped together from both ends: in "--- KELM TROPHY ---" begin is 4
  // and end is 14, which leaves the 11 characters of the name. Dashes and spaces inside the name
  // stay.
  const size_t begin = header.find_first_not_of("- ");
  const size_t end = header.find_last_not_of("- ");
  // A header of nothing but dashes and spaces, or an empty one, gives npos for both ends and so an
  // empty title. If begin is found, end is too, and the length cannot wrap.
  std::string title(begin == std::string_view::npos ? std::string_view() : header.substr(begin, end - begin + 1));
  bool first = true;
  for (char& c : title) {
    // The casts to unsigned char are needed because toupper and tolower are undefined for negative
    // values, which a plain char above 127 can have.
    c = static_cast<char>(first ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    // Only a space starts a new capital, so a letter after a hyphen or an apostrophe stays small.
    first = c == ' ';
  }
  return title;
}

// A substring test, so the dashes and spacing around the name do not matter, but the case does: it
// must be given the header as the report has it, not the result of AwardTitle.
bool Is(std::string_view header, std::string_view name) { return header.find(name) != std::string_view::npos; }

// Points are added up here from goals and assists, as RankedFigure does for the points trophy: 40
// goals and 50 assists read "40 G", "50 A" and "90 P".
std::string SkaterFigures(const TAwardCandidate& c) {
  return "GP " + std::to_string(c.GamesPlayed) + kDot + std::to_string(c.Goals) + " G" + kDot + std::to_string(c.Assists) +
         " A" + kDot + std::to_string(c.Goals + c.Assists) + " P";
}

// The average comes from AverageText, as in RankedFigure, so on the card for the lowest average
// the bold figure and the GAA beside it read the same.
std::string GoalieFigures(const TAwardCandidate& c) {
  return "GP " + std::to_string(c.GamesPlayed) + kDot + "GAA " + AverageText(c) + kDot + "SV% " + SaveText(c) + kDot +
         "SO " + std::to_string(c.Shutouts);
}

}  // namespace

// The tests run on the raw header, while the title is recased and passed through LeagueText. A
// header that matches no name keeps its title with an empty purpose and figure label. The labels
// here must agree with the values RankedFigure picks for the same names: a trophy added to one
// needs a look at the other.
AwardNote NoteOf(std::string_view header) {
  AwardNote note{LeagueText(AwardTitle(header)), "", ""};
  if (Is(header, "KELM")) {
    note.purpose = "The league's most valuable player, goalies included, ranked by award score.";
    note.figure = "award score";
  } else if (Is(header, "MIRTAN")) {
    note.purpose = "The best defenceman, ranked by award score.";
    note.figure = "award score";
  } else if (Is(header, "DOLMAR")) {
    // The first literal is made a std::string because two character pointers cannot be joined with
    // +.
    note.purpose = std::string("The best goalie: the smallest sum of his places by save percentage, goals-against "
                               "average and shutouts,") + kQualified + ".";
    note.figure = "sum of places";
  } else if (Is(header, "GRANVOLDSTRAAK")) {
    note.purpose = "The skater with the most goals.";
    note.figure = "goals";
  } else if (Is(header, "TORVENIK")) {
    note.purpose = "The skater with the most points, goals and assists together.";
    note.figure = "points";
  } else if (Is(header, "PEMBRO")) {
    note.purpose = "The best rookie, ranked by award score.";
    note.figure = "award score";
  } else if (Is(header, "BALSTERO")) {
    note.purpose = std::string("The lowest goals-against average,") + kQualified + ".";
    note.figure = "goals-against average";
  }
  return note;
}

// Gives the number that goes with the label from NoteOf. The KELM, MIRTAN and PEMBRO trophies have
// no line of their own and fall through to the award score, as does a header that is not
// recognised.
std::string RankedFigure(std::string_view header, const TAwardCandidate& c) {
  if (Is(header, "DOLMAR")) return std::to_string(c.RankSum);
  if (Is(header, "GRANVOLDSTRAAK")) return std::to_string(c.Goals);
  if (Is(header, "TORVENIK")) return std::to_string(c.Goals + c.Assists);
  if (Is(header, "BALSTERO")) return AverageText(c);
  return std::to_string(c.AwardScore);
}

void AwardsSection(std::string& out, const SiteLeague& league, const SiteSeason& season, std::string_view csvPrefix,
                   CsvFiles* csvs) {
  // The heading is written before the early returns, so a link to #awards finds its target even
  // when only a note follows.
  out += "<h2 id=\"awards\">Award candidates</h2>\n";
  const AwardPlaces& awards = season.awards;
  // With no results the section is the report's own note. This return and the next come before the
  // table is built, so neither case adds a CSV file or a link to one.
  if (awards.results.empty()) {
    out += "<p class=\"note\">";
    AppendTypedText(out, awards.note);
    out += "</p>\n";
    return;
  }
  // Before the first game the report ranks everybody at 0.
  if (!AnyGamesPlayed(season)) {
    out += "<p class=\"note\">" + std::string(kNoGamesYet) + "</p>\n";
    return;
  }
  // One table gathers the rows of every trophy, while the page shows a card for each. The six
  // cells added per candidate below must follow the order of these columns.
  static constexpr Column kCsvColumns[] = {{"Award", "", false}, {"Place", ""},          {"Player", "", false},
                                           {"Team", "", false},  {"Ranked by", "", false}, {"Figure", ""}};
  FigureTable all(kCsvColumns, std::string(csvPrefix) + "awards.csv");
  out += "<p class=\"lead\">The three best placed for each award, as the awards report ranks them.</p>\n";
  out += "<div class=\"grid\">\n";
  for (size_t a = 0; a < awards.results.size(); ++a) {
    const AwardResult& award = awards.results[a];
    const AwardNote note = NoteOf(award.header);
    out += "<section class=\"card\"><h3>" + note.title + "</h3>\n<p class=\"purpose\">" + note.purpose + "</p>\n";
    // A trophy without candidates still gets its card. This branch closes the section itself,
    // since continue skips the closing tags below, and it adds no CSV rows.
    if (award.placed.empty()) {
      out += "<p class=\"note\">Nobody qualifies.</p></section>\n";
      continue;
    }
    out += "<ol class=\"places\">\n";
    for (size_t place = 0; place < award.placed.size(); ++place) {
      const TAwardCandidate& c = award.placed[place];
      // awards.players runs parallel to awards.results: the same award index and place lead to the
      // candidate's figures in one and to the league player in the other. The entry is
      // dereferenced unchecked, so it must be filled for every placed candidate.
      const PlayerRef player = *awards.players[a][place];
      // Worked out once and used for both the card and the CSV row, so the two cannot differ.
      const std::string figure = RankedFigure(award.header, c);
      out += "<li>" + PlayerLink(season, player) + " ";
      AppendPosition(out, c.Position);
      out += " " + TeamLink(league, season, player.team);
      // The choice goes by the candidate's position, not by the trophy, because one list can hold
      // both goalies and skaters, as the most valuable player's does.
      out += "<br><span class=\"figures\"><b>" + note.figure + " " + figure + "</b>" + kDot +
             (c.Position == kGoalie ? GoalieFigures(c) : SkaterFigures(c)) + "</span></li>\n";
      all.Row();
      all.Text({}, AwardTitle(award.header));
      // The index starts at 0 and places at 1, so the first candidate is written as 1. The ordered
      // list on the page does its own numbering.
      all.Number(static_cast<int64_t>(place + 1));
      all.Text({}, PlainName(season.At(player)));
      all.Text({}, PlainTeamName(season, player.team));
      all.Text({}, note.figure);
      // The compared bytes are an en dash in UTF-8. The page shows the dash, but the CSV gets an
      // empty cell, so that the column holds no dash among its figures.
      all.Figure({}, figure == "\xE2\x80\x93" ? "" : figure);
    }
    out += "</ol></section>\n";
  }
  out += "</div>\n" + CsvLink(all.csvName());
  // Handed over only after the loop, when the rows of all the trophies are in.
  all.AddCsv(csvs);
}

}  // namespace qvr::site
