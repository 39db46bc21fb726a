// The site's pages, each made whole in memory from the league as read, with the CSV files of
// their tables: the front page, teams, players, payrolls, history, seasons, pool and changes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "site/figure_table.h"
#include "site/league.h"
#include "site/site_state.h"
#include "site/standings.h"

namespace qvr::site {

// Where a page or a file that is too large to hold goes as it is made, a piece at a time.
using Emit = std::function<void(std::string_view)>;
// Hands on what `out` holds, and empties it, once it holds enough for a write of its own.
void Spill(std::string& out, const Emit& emit);

// Where the CSV files of a page that is written as it is made go: the file of each name in the
// site's folder ("csv/players.csv"), a piece at a time as the rows of its table are made.
using CsvSink = std::function<Emit(const std::string& name)>;
// Each file whole in `csvs`, for a page made in memory; nowhere when it is null.
CsvSink CsvInto(CsvFiles* csvs);

// A list of thousands of rows is written whole inside <noscript>, which a browser running the
// site's script reads as plain text, not as thousands of elements to lay out: the script makes
// the table from it and draws its rows a screenful at a time as the reader scrolls. Without
// the script, the browser shows the table as it stands.
inline constexpr std::string_view kLongListStart = "<noscript class=\"long-list\">\n";
inline constexpr std::string_view kLongListEnd = "</noscript>\n";

// A table too large to hold, written as it is made: its HTML into `out`, handed on to `emit`
// whenever that holds enough, and its CSV lines into its file of `csvs`. A long list is written
// as such (kLongListStart).
class TableStream {
 public:
  TableStream(FigureTable& table, std::string& out, const Emit& emit, const CsvSink& csvs,
              std::string_view tableClass, std::string_view id, bool longList = false);
  // After a row or a few: what the rows made so far.
  void Flush();
  // The table's end, and the CSV file's.
  void End();

 private:
  FigureTable& table_;
  std::string& out_;
  const Emit& emit_;
  bool longList_;
  Emit csv_;
  std::string csvOut_;
};

// Each page adds the CSV files of its tables to `csvs`, when it is given.
std::string IndexPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
// The same with the line on what changed since the site last written in its folder.
std::string IndexPage(const SiteLeague& league, CsvFiles* csvs, const std::optional<SinceLastSite>& since);
std::string TeamPage(const SiteLeague& league, size_t team, CsvFiles* csvs = nullptr);
// The same with the standings of each season, as StandingsBySeason makes them once for all.
std::string TeamPage(const SiteLeague& league, size_t team, const std::vector<std::vector<Standing>>& standings,
                     CsvFiles* csvs);
std::string PlayerPage(const SiteLeague& league, size_t career);
std::string PlayersPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
void WritePlayersPage(const SiteLeague& league, const Emit& emit, const CsvSink& csvs);
// Every player of the kept seasons and the roster now: those who left have a page too.
std::string AllPlayersPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
void WriteAllPlayersPage(const SiteLeague& league, const Emit& emit, const CsvSink& csvs);
std::string PayrollPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
std::string HistoryPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
std::string SeasonPage(const SiteLeague& league, size_t kept, CsvFiles* csvs = nullptr);
// The league's records over every season: career leaders, the best single seasons, each kept
// season's champion and its award winners, entered by the league or suggested.
std::string AlmanacPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
std::string PoolPage(const SiteLeague& league);
// The same, handed to `emit` a piece at a time as it is made.
void WritePoolPage(const SiteLeague& league, const Emit& emit);
// The pool's CSV file, likewise.
void WritePoolCsv(const SiteLeague& league, const Emit& emit);
std::string ChangesPage(const SiteLeague& league, CsvFiles* csvs = nullptr);
void WriteChangesPage(const SiteLeague& league, const Emit& emit, const CsvSink& csvs);
// The script that gives every page's search box its players and teams.
std::string SearchIndex(const SiteLeague& league);
void WriteSearchIndex(const SiteLeague& league, const Emit& emit);
// Every player's every season as one CSV file, the figures of all the players' pages.
std::string CareersCsv(const SiteLeague& league);
void WriteCareersCsv(const SiteLeague& league, const Emit& emit);

inline constexpr const char* kPoolCsv = "free-agents.csv";
inline constexpr const char* kCareersCsv = "careers.csv";

}  // namespace qvr::site
