// What every page of the site is made of: the frame with its header and navigation, links to
// teams and players, position labels and the cells of the tables.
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

// "team-3.html" for the team of index 2.
std::string TeamFile(size_t team);

enum class Section { Teams, Team, Pool, Changes };

// From the doctype to the start of the page's own content. `heading` is HTML-escaped.
void BeginPage(std::string& out, const SiteLeague& league, std::string_view heading, Section section);
void EndPage(std::string& out, const SiteLeague& league);

// A team's trimmed name, escaped; "Team 3" when it has none.
std::string TeamName(const SiteLeague& league, size_t team);
std::string TeamAbbrev(const SiteLeague& league, size_t team);
// The team's name as a link to its page.
std::string TeamLink(const SiteLeague& league, size_t team);
// A player's trimmed name as a link to his row on his team's page.
std::string PlayerLink(const SiteLeague& league, PlayerRef player);
std::string PlayerName(const TRosPlayer& player);

// The position's label, coloured by position; a code without a label shows its number.
void AppendPosition(std::string& out, uint8_t position);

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

}  // namespace qvr::site
