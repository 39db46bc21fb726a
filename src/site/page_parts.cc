/*
 * Builds the HTML that the site's pages share and passes long tables on in pieces. Most functions
 * append to a caller's string or return a fragment, so a page is made by BeginPage, then its own
 * content, then EndPage, all into one buffer. TableStream works on that same buffer: Flush moves
 * finished rows into it and Spill hands it to the emitter once it is large, while a second buffer
 * carries the same table as CSV. Links are built from a team's index or a career's index, so a
 * page must be written under the name that TeamFile or PlayerFile gives for the same index.
 */
#include "site/page_parts.h"

#include "site/assets.h"
#include "site/development.h"
#include "data/text.h"
#include "site/html.h"
#include "site/pages.h"

namespace qvr::site {

// Below 65,536 bytes nothing happens, so the emitter gets a few large pieces instead of one for
// each row. Text still under that size stays in the buffer, and the caller must emit it at the
// end.
void Spill(std::string& out, const Emit& emit) {
  if (out.size() < (1 << 16)) return;
  emit(out);
  out.clear();
}

// The returned sinks write into `csvs`, which must outlive them. Without it they drop what they
// are given, so a table can be streamed the same way whether or not its CSV is kept.
CsvSink CsvInto(CsvFiles* csvs) {
  return [csvs](const std::string& name) -> Emit {
    if (!csvs) return [](std::string_view) {};
    // The file is remembered by its index, not by a reference, because adding a later file can
    // move the vector's elements while this sink is still in use.
    const size_t file = csvs->size();
    csvs->emplace_back(name, std::string());
    return [csvs, file](std::string_view piece) { (*csvs)[file].second += piece; };
  };
}

// Writes the table's opening into the page buffer at once, so the page's text before the table
// must already be there. `csv_` stays empty for a table without a CSV name, and Flush and End test
// it before they touch the CSV.
TableStream::TableStream(FigureTable& table, std::string& out, const Emit& emit, const CsvSink& csvs,
                         std::string_view tableClass, std::string_view id, bool longList)
    : table_(table), out_(out), emit_(emit), longList_(longList) {
  if (longList_) out_ += kLongListStart;
  out_ += table_.HtmlStart(tableClass, id);
  if (!table_.csvName().empty()) {
    csv_ = csvs(std::string(kCsvFolder) + "/" + table_.csvName());
    csvOut_ = table_.CsvStart();
  }
}

// To be called between rows, as often as wanted. The two buffers fill at different rates, so each
// is spilled by its own size. What goes out with the HTML includes any page text that stood before
// the table.
void TableStream::Flush() {
  table_.TakeHtmlRows(out_);
  Spill(out_, emit_);
  if (!csv_) return;
  table_.TakeCsvRows(csvOut_);
  Spill(csvOut_, csv_);
}

// Called once, after the last row. The rest of the CSV is emitted whatever its size, since nothing
// follows it, but the end of the HTML stays in the page buffer, where the page goes on.
void TableStream::End() {
  table_.TakeHtmlRows(out_);
  out_ += table_.HtmlEnd(longList_ ? kLongListEnd : std::string_view());
  if (!csv_) return;
  table_.TakeCsvRows(csvOut_);
  csvOut_ += table_.CsvEnd();
  csv_(csvOut_);
  csvOut_.clear();
}

std::string TeamFile(size_t team) { return "team-" + std::to_string(team + 1) + ".html"; }

// The path starts from the site's own folder, so a page that is itself in a folder can use it only
// with the base element that BeginPage writes for `inFolder`.
std::string PlayerFile(size_t career) { return std::string(kPlayerFolder) + "/" + std::to_string(career + 1) + ".html"; }

bool HasHistory(const SiteLeague& league) { return !league.kept.empty(); }

// A list of breakthroughs counts as soon as it is set, even if it names nobody.
bool HasChanges(const SiteLeague& league) { return HasBefore(league) || league.breakthroughs; }

namespace {

void NavLink(std::string& out, const char* href, const char* text, bool current) {
  out += "<a href=\"";
  out += href;
  out += current ? "\" aria-current=\"page\">" : "\">";
  out += text;
  out += "</a>";
}

}  // namespace

// Leaves the main element open for the page's content, and EndPage closes it. A section without a
// link of its own, such as Team, Player or Season, marks no link as current.
void BeginPage(std::string& out, const SiteLeague& league, std::string_view heading, Section section, bool inFolder) {
  std::string title;
  AppendTypedText(title, league.title);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  if (section != Section::Teams) {
    out += heading;
    out += " \xE2\x80\x93 ";  // an en dash
  }
  out += title;
  out += "</title>\n";
  // Must come before the first link, since it changes how the addresses after it are resolved:
  // from players/4.html, "team-3.html" then leads to the site's folder and not to
  // players/team-3.html.
  if (inFolder) out += "<base href=\"../\">\n";
  out += "<link rel=\"stylesheet\" href=\"";
  out += kStyleFile;
  out += "\">\n<script src=\"";
  out += kSearchIndexFile;
  out += "\" defer></script>\n<script src=\"";
  out += kScriptFile;
  out += "\" defer></script>\n</head>\n<body>\n<header class=\"site\">\n<a class=\"brand\" href=\"";
  out += kIndexFile;
  out += "\">";
  out += title;
  out += "</a>\n<nav>";
  NavLink(out, kIndexFile, "Standings", section == Section::Teams);
  NavLink(out, kPlayersFile, "Players", section == Section::Players);
  if (HasHistory(league)) NavLink(out, kAllPlayersFile, "All-time", section == Section::AllPlayers);
  NavLink(out, kPayrollFile, "Payroll", section == Section::Payroll);
  // Leaders and Awards are places on the front page, so they are never marked as current; there,
  // Standings is.
  NavLink(out, "index.html#leaders", "Leaders", false);
  NavLink(out, "index.html#awards", "Awards", false);
  // The history and changes pages are written only when they have something to show; the
  // free agents' page is always written, and says so when there is no database.
  if (HasHistory(league)) NavLink(out, kHistoryFile, "History", section == Section::History);
  if (HasHistory(league)) NavLink(out, kAlmanacFile, "Almanac", section == Section::Almanac);
  if (league.database) NavLink(out, kPoolFile, "Free agents", section == Section::Pool);
  if (HasChanges(league)) NavLink(out, kChangesFile, "Changes", section == Section::Changes);
  out += "</nav>\n";
  // Without the script, the words go to the longest list of players, whose filter takes them.
  out += "<form class=\"search\" action=\"";
  out += HasHistory(league) ? kAllPlayersFile : kPlayersFile;
  out += "\" role=\"search\"><label class=\"unseen\" for=\"site-search\">Find a player or team</label>"
         "<input type=\"search\" id=\"site-search\" name=\"q\" placeholder=\"Find a player or team\" "
         "autocomplete=\"off\"><button type=\"submit\">Find</button></form>\n";
  out += "</header>\n<main>\n";
}

void EndPage(std::string& out, const SiteLeague& league) {
  out += "</main>\n<footer>Made by QVRStuff from ";
  AppendTypedText(out, league.rosterName);
  out += ".</footer>\n</body>\n</html>\n";
}

// `team` must be below the season's number of teams, as it is not checked here. The number in the
// fallback counts from 1, like the one in TeamFile.
std::string TeamName(const SiteSeason& season, size_t team) {
  std::string name = TrimmedLeagueText(season.teams[team].name);
  return name.empty() ? "Team " + std::to_string(team + 1) : name;
}

std::string TeamAbbrev(const SiteSeason& season, size_t team) { return TrimmedLeagueText(season.teams[team].abbrev); }

std::string PlainTeamName(const SiteSeason& season, size_t team) {
  std::string name = LeagueUtf8(TrimmedText(season.teams[team].name));
  return name.empty() ? "Team " + std::to_string(team + 1) : name;
}

std::string TeamLink(const SiteSeason& season, size_t team) {
  return "<a href=\"" + TeamFile(team) + "\">" + TeamName(season, team) + "</a>";
}

// A kept season can have more teams than the league has now. With 30 teams now, index 29 is linked
// to team-30.html, while index 30 gives the bare name, as there is no page for it.
std::string TeamLink(const SiteLeague& league, const SiteSeason& season, size_t team) {
  // A kept season's team is linked to the team of its place in the league now.
  if (team >= league.teams.size()) return TeamName(season, team);
  return "<a href=\"" + TeamFile(team) + "\">" + TeamName(season, team) + "</a>";
}

std::string TeamShortLink(const SiteLeague& league, const SiteSeason& season, size_t team) {
  const std::string abbrev = TeamAbbrev(season, team);
  const std::string shown = abbrev.empty() ? TeamName(season, team) : abbrev;
  if (team >= league.teams.size()) return shown;
  return "<a href=\"" + TeamFile(team) + "\" title=\"" + TeamName(season, team) + "\">" + shown + "</a>";
}

// A name of blanks only still names a player, and a link needs something to click.
std::string PlayerName(const TRosPlayer& player) {
  std::string name;
  AppendPlayerName(name, player);
  return name;
}

// `out` may already hold text, so an empty name is recognised by the length not having grown. The
// field is read by its full size and needs no terminating null.
void AppendPlayerName(std::string& out, const TRosPlayer& player) {
  const size_t before = out.size();
  AppendLeagueText(out, TrimmedField(std::string_view(player.Name, sizeof player.Name)));
  if (out.size() == before) out += "(no name)";
}

// Unlike PlayerName, a blank name stays empty here.
std::string PlainName(const TRosPlayer& player) {
  return LeagueUtf8(TrimmedField(std::string_view(player.Name, sizeof player.Name)));
}

// A player without a career has no page, so his name is given without a link.
std::string PlayerLink(const SiteSeason& season, PlayerRef player) {
  const size_t career = season.CareerAt(player);
  if (career == seasons::kNoCareer) return PlayerName(season.At(player));
  return "<a href=\"" + PlayerFile(career) + "\">" + PlayerName(season.At(player)) + "</a>";
}

std::string SeasonLink(const SiteSeason& season) {
  std::string label;
  AppendTypedText(label, season.label);
  return "<a href=\"" + season.page + "\">" + label + "</a>";
}

// Codes 0 to 4 have a class of their own; a higher one gets the plain "pos". The order of the
// classes must match the codes, as it must in PositionName.
void AppendPosition(std::string& out, uint8_t position) {
  static constexpr const char* kClasses[] = {"pos pos-c", "pos pos-lw", "pos pos-rw", "pos pos-d", "pos pos-g"};
  out += "<span class=\"";
  out += position < std::size(kClasses) ? kClasses[position] : "pos";
  out += "\">";
  out += PositionLabel(position);
  out += "</span>";
}

std::string PositionName(uint8_t position) {
  static constexpr const char* kNames[] = {"Centre", "Left wing", "Right wing", "Defence", "Goalie"};
  return position < std::size(kNames) ? kNames[position] : "Position " + std::to_string(position);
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

// The arguments go into the markup as they are, so they must already be fit for HTML. The default
// hint has 30 characters, which gives a size of 32. The size is counted in bytes, so a hint with
// letters outside ASCII gets a somewhat wider box.
std::string FilterBox(std::string_view table, std::string_view what, std::string_view hint) {
  // As wide as its hint, so that none of it is cut off.
  return "<p class=\"filter\" hidden><label>Filter " + std::string(what) + " <input type=\"search\" data-filter=\"" +
         std::string(table) + "\" placeholder=\"" + std::string(hint) + "\" size=\"" + std::to_string(hint.size() + 2) +
         "\"></label></p>\n";
}

}  // namespace qvr::site
