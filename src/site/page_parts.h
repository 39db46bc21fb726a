// What every page of the site is made of: the frame with its header and navigation, links to
// teams, players and seasons, position labels and the cells of the tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "site/league.h"

namespace qvr::site {

inline constexpr const char* kIndexFile = "index.html";
inline constexpr const char* kPoolFile = "free-agents.html";
inline constexpr const char* kChangesFile = "changes.html";
inline constexpr const char* kPlayersFile = "players.html";
inline constexpr const char* kPayrollFile = "payroll.html";
inline constexpr const char* kHistoryFile = "history.html";
inline constexpr const char* kAllPlayersFile = "all-players.html";
inline constexpr const char* kAlmanacFile = "almanac.html";
inline constexpr const char* kPlayerFolder = "players";

// "team-3.html" for the team of index 2.
std::string TeamFile(size_t team);
// "players/4.html" for the career of index 3.
std::string PlayerFile(size_t career);

enum class Section { Teams, Team, Players, AllPlayers, Player, Payroll, History, Almanac, Season, Pool, Changes };

// Whether the site has the page: the history, the almanac and the all-time players with kept seasons, the
// changes with a roster from before or a list of breakthroughs. A page it has not is not written.
bool HasHistory(const SiteLeague& league);
bool HasChanges(const SiteLeague& league);

// From the doctype to the start of the page's own content. `heading` is HTML-escaped. A page
// in a folder of the site (a player's) has its links taken from the site's own folder.
void BeginPage(std::string& out, const SiteLeague& league, std::string_view heading, Section section,
               bool inFolder = false);
void EndPage(std::string& out, const SiteLeague& league);

// A team's trimmed name, escaped; "Team 3" when it has none.
std::string TeamName(const SiteSeason& season, size_t team);
std::string TeamAbbrev(const SiteSeason& season, size_t team);
// The team's name as a link to its page, where the league has that team now.
std::string TeamLink(const SiteSeason& season, size_t team);
std::string TeamLink(const SiteLeague& league, const SiteSeason& season, size_t team);
// The team's abbreviation, or its name where it has none, as a link to its page.
std::string TeamShortLink(const SiteLeague& league, const SiteSeason& season, size_t team);
// A player's trimmed name as a link to his page.
std::string PlayerLink(const SiteSeason& season, PlayerRef player);
std::string PlayerName(const TRosPlayer& player);
void AppendPlayerName(std::string& out, const TRosPlayer& player);
// The plain text of a name or label, for the CSV files.
std::string PlainName(const TRosPlayer& player);
std::string PlainTeamName(const SiteSeason& season, size_t team);

// A kept season's label, escaped, as a link to its page.
std::string SeasonLink(const SiteSeason& season);

// The position's label, coloured by position; a code without a label shows its number.
void AppendPosition(std::string& out, uint8_t position);
// The position in words: "Centre", "Goalie"; "Position 7" for a code without a name.
std::string PositionName(uint8_t position);

// Table cells. `text` is HTML-escaped.
void Cell(std::string& out, std::string_view text);
void NumberCell(std::string& out, int64_t value);
void NumberCell(std::string& out, std::string_view text);
void PositionCell(std::string& out, uint8_t position);
// A header row of a table; headings of figures are right-aligned, each with its long name.
struct Column {
  std::string_view heading;
  std::string_view title;  // empty: the heading says it all
  bool figure = true;
};
void HeaderRow(std::string& out, const Column* columns, size_t count);
// The heading cells alone, for a row that begins with cells of its own.
void HeaderCells(std::string& out, const Column* columns, size_t count);
template <size_t N>
void HeaderRow(std::string& out, const Column (&columns)[N]) {
  HeaderRow(out, columns, N);
}

// The box that filters the rows of the table of id `table` as one types: hidden until the
// site's script shows it, since it does nothing without the script. `hint` names what the rows
// can be found by, as the box shows it while empty.
inline constexpr std::string_view kPlayerHint = "name, team, position or nation";
std::string FilterBox(std::string_view table, std::string_view what, std::string_view hint = kPlayerHint);

}  // namespace qvr::site
