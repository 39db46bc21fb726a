// The site's pages, each made whole in memory from the league as read, with the CSV files of
// their tables: the front page, teams, players, payrolls, history, seasons, pool and changes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "site/figure_table.h"
#include "site/league.h"
#include "site/standings.h"

namespace qvr::site {

// Where a page or a file that is too large to hold goes as it is made, a piece at a time.
using Emit = std::function<void(std::string_view)>;
// Hands on what `out` holds, and empties it, once it holds enough for a write of its own.
void Spill(std::string& out, const Emit& emit);

// Each page adds the CSV files of its tables to `csvs`, when it is given.
std::string IndexPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
std::string TeamPage(const SiteLeague& league, size_t team, CsvFiles* csvs = nullptr);
// The same with the standings of each season, as StandingsBySeason makes them once for all.
std::string TeamPage(const SiteLeague& league, size_t team, const std::vector<std::vector<Standing>>& standings,
                     CsvFiles* csvs);
std::string PlayerPage(const SiteLeague& league, size_t career);
std::string PlayersPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
void WritePlayersPage(const SiteLeague& league, const Emit& emit, CsvFiles* csvs);
// Every player of the kept seasons and the roster now: those who left have a page too.
std::string AllPlayersPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
void WriteAllPlayersPage(const SiteLeague& league, const Emit& emit, CsvFiles* csvs);
std::string PayrollPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
std::string HistoryPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
std::string SeasonPage(const SiteLeague& league, size_t kept, CsvFiles* csvs = nullptr);
std::string PoolPage(const SiteLeague& league);
// The same, handed to `emit` a piece at a time as it is made.
void WritePoolPage(const SiteLeague& league, const Emit& emit);
// The pool's CSV file, likewise.
void WritePoolCsv(const SiteLeague& league, const Emit& emit);
std::string ChangesPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
void WriteChangesPage(const SiteLeague& league, const Emit& emit, CsvFiles* csvs);
// Every player's every season as one CSV file, the figures of all the players' pages.
std::string CareersCsv(const SiteLeague& league);
void WriteCareersCsv(const SiteLeague& league, const Emit& emit);

inline constexpr const char* kPoolCsv = "free-agents.csv";
inline constexpr const char* kCareersCsv = "careers.csv";

}  // namespace qvr::site
