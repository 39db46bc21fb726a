/*
 * Builds the HTML that the pages share by appending to a string the caller owns. BeginPage writes
 * everything up to the open main element and EndPage closes it, so a page's own content must be
 * appended between the two calls. League text is escaped here when it is turned into a name or
 * title, while the cell and heading functions write their text exactly as given and rely on it
 * being escaped already.
 */
#include "site/page_parts.h"

#include "site/assets.h"
#include "site/html.h"

namespace qvr::site {

// Files count teams from 1 and indexes from 0. Links and written files both take their names from
// here, and IsSiteFileName recognises the same pattern, so the two must change together.
std::string TeamFile(size_t team) { return "team-" + std::to_string(team + 1) + ".html"; }

namespace {

void NavLink(std::string& out, const char* href, const char* text, bool current) {
  out += "<a href=\"";
  out += href;
  out += current ? "\" aria-current=\"page\">" : "\">";
  out += text;
  out += "</a>";
}

}  // namespace

void BeginPage(std::string& out, const SiteLeague& league, std::string_view heading, Section section) {
  // The title is escaped once and used twice, in the title element and in the header's link to the
  // front page.
  std::string title;
  AppendTypedText(title, league.title);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  // The front page carries the league title alone, so the heading passed with Section::Teams is
  // not used.
  if (section != Section::Teams) {
    out += heading;
    out += " \xE2\x80\x93 ";  // an en dash
  }
  out += title;
  out += "</title>\n<link rel=\"stylesheet\" href=\"";
  out += kStyleFile;
  out += "\">\n<script src=\"";
  out += kScriptFile;
  out += "\" defer></script>\n</head>\n<body>\n<header class=\"site\">\n<a class=\"brand\" href=\"";
  out += kIndexFile;
  out += "\">";
  out += title;
  out += "</a>\n<nav>";
  NavLink(out, kIndexFile, "Teams", section == Section::Teams);
  // Leaders and awards are places within the front page, not pages of their own, so they are never
  // marked as current.
  NavLink(out, "index.html#leaders", "Leaders", false);
  NavLink(out, "index.html#awards", "Awards", false);
  // The free-agent and changes pages are always written, so that none is left from an earlier
  // run, but they are offered only when they have something to show.
  if (league.database) NavLink(out, kPoolFile, "Free agents", section == Section::Pool);
  if (league.before) NavLink(out, kChangesFile, "Changes", section == Section::Changes);
  out += "</nav>\n</header>\n<main>\n";
}

void EndPage(std::string& out, const SiteLeague& league) {
  out += "</main>\n<footer>Made by QVRStuff from ";
  AppendTypedText(out, league.rosterName);
  out += ".</footer>\n</body>\n</html>\n";
}

std::string TeamName(const SiteLeague& league, size_t team) {
  std::string name = TrimmedLeagueText(league.teams[team].name);
  return name.empty() ? "Team " + std::to_string(team + 1) : name;
}

std::string TeamAbbrev(const SiteLeague& league, size_t team) { return TrimmedLeagueText(league.teams[team].abbrev); }

std::string TeamLink(const SiteLeague& league, size_t team) {
  return "<a href=\"" + TeamFile(team) + "\">" + TeamName(league, team) + "</a>";
}

std::string PlayerName(const TRosPlayer& player) { return LeagueText(NameText(player)); }

// The fragment must equal the row id that OpenRow writes on the team page. Team index 2 and slot 4
// give team-3.html#p5.
std::string PlayerLink(const SiteLeague& league, PlayerRef player) {
  return "<a href=\"" + TeamFile(player.team) + "#p" + std::to_string(player.slot + 1) + "\">" +
         PlayerName(league.At(player)) + "</a>";
}

void AppendPosition(std::string& out, uint8_t position) {
  static constexpr const char* kClasses[] = {"pos pos-c", "pos pos-lw", "pos pos-rw", "pos pos-d", "pos pos-g"};
  out += "<span class=\"";
  // Codes 0 to 4 have a colour class; a higher one takes the plain class instead of reading past
  // the array.
  out += position < std::size(kClasses) ? kClasses[position] : "pos";
  out += "\">";
  out += PositionLabel(position);
  out += "</span>";
}

void Cell(std::string& out, std::string_view text) {
  out += "<td>";
  out += text;
  out += "</td>";
}

void NumberCell(std::string& out, int64_t value) {
  out += "<td class=\"n\">";
  AppendNumber(out, value);
  out += "</td>";
}

void NumberCell(std::string& out, std::string_view text) {
  out += "<td class=\"n\">";
  out += text;
  out += "</td>";
}

void PositionCell(std::string& out, uint8_t position) {
  // Sorted by code, so that the positions keep their usual order.
  out += "<td data-sort=\"";
  AppendNumber(out, position);
  out += "\">";
  AppendPosition(out, position);
  out += "</td>";
}

void HeaderRow(std::string& out, const Column* columns, size_t count) {
  out += "<thead><tr>";
  HeaderCells(out, columns, count);
  out += "</tr></thead>\n";
}

void HeaderCells(std::string& out, const Column* columns, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Column& c = columns[i];
    // Figure headings take the same class as NumberCell, so that heading and cells line up.
    // Column::figure is true by default, so text columns must say false.
    out += c.figure ? "<th scope=\"col\" class=\"n\"" : "<th scope=\"col\"";
    if (!c.title.empty()) {
      out += " title=\"";
      out += c.title;
      out += "\"";
    }
    out += ">";
    out += c.heading;
    out += "</th>";
  }
}

}  // namespace qvr::site
