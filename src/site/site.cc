#include "site/site.h"

#include <algorithm>
#include <set>

#include "data/file_error.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/refreshed_file.h"
#include "data/whole_file.h"
#include "site/assets.h"
#include "site/figure_table.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

constexpr const char* kFixedPages[] = {kStyleFile,   kScriptFile, kPlayersFile, kPayrollFile,
                                       kHistoryFile, kPoolFile,   kChangesFile, kIndexFile};
constexpr const char* kFixedCsvs[] = {
    "standings.csv",         "rosters.csv",         "skater-leaders.csv",   "goalie-leaders.csv",
    "awards.csv",            "players.csv",         "payroll.csv",          "history.csv",
    "history-awards.csv",    kPoolCsv,              kCareersCsv,            "changes-breakthroughs.csv",
    "changes-gains.csv",     "changes-losses.csv",  "changes-rises.csv",    "changes-ages-contracts.csv",
    "changes-moves.csv"};
constexpr const char* kTeamCsvs[] = {"skaters", "skaters-season", "goalies", "goalies-season", "payroll", "seasons"};
constexpr const char* kSeasonCsvs[] = {"standings", "skater-leaders", "goalie-leaders", "awards"};

bool IsNumber(std::string_view text) {
  return !text.empty() && text[0] != '0' && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSlug(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// `name` with `prefix` and `suffix` around a part that `middle` takes.
template <class Middle>
bool Around(std::string_view name, std::string_view prefix, std::string_view suffix, Middle middle) {
  return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix) &&
         middle(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

std::string Csv(std::string_view name) { return std::string(kCsvFolder) + "/" + std::string(name); }

// Writes the site's files, each whole, and remembers their names.
class Writer {
 public:
  explicit Writer(std::string folder) : folder_(std::move(folder)) {}

  void File(const std::string& name, std::string_view contents) {
    RefreshedFile file(JoinPath(folder_, name));
    file.Write(contents);
    file.Commit();
    written_.insert(name);
  }
  template <class Make>
  void Streamed(const std::string& name, Make make) {
    RefreshedFile file(JoinPath(folder_, name));
    make([&](std::string_view piece) { file.Write(piece); });
    file.Commit();
    written_.insert(name);
  }
  // A page after the CSV files of its tables, which it links to.
  void Page(const std::string& name, const std::string& html, const CsvFiles& csvs) {
    for (const auto& [csvName, contents] : csvs) File(csvName, contents);
    File(name, html);
  }
  const std::set<std::string>& written() const { return written_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::set<std::string> written_;
};

void WriteList(const std::string& folder, const std::set<std::string>& names) {
  RefreshedFile list(JoinPath(folder, kListFile));
  list.Write("# The files that qvr site wrote into this folder. The next site removes those it no longer writes.\n");
  for (const std::string& name : names) list.Write(name + "\n");
  list.Commit();
}

void WritePages(Writer& w, const SiteLeague& league) {
  w.File(kStyleFile, StyleSheet());
  w.File(kScriptFile, SortScript());
  w.File(Csv(kCareersCsv), CareersCsv(league));
  for (size_t c = 0; c < league.careers.size(); ++c) w.File(PlayerFile(c), PlayerPage(league, c));
  const auto page = [&](const std::string& name, auto make) {
    CsvFiles csvs;
    const std::string html = make(&csvs);
    w.Page(name, html, csvs);
  };
  for (size_t t = 0; t < league.teams.size(); ++t)
    page(TeamFile(t), [&](CsvFiles* csvs) { return TeamPage(league, t, csvs); });
  for (size_t s = 0; s < league.kept.size(); ++s)
    page(league.kept[s].page, [&](CsvFiles* csvs) { return SeasonPage(league, s, csvs); });
  page(kHistoryFile, [&](CsvFiles* csvs) { return HistoryPage(league, csvs); });
  page(kPlayersFile, [&](CsvFiles* csvs) { return PlayersPage(league, csvs); });
  page(kPayrollFile, [&](CsvFiles* csvs) { return PayrollPage(league, csvs); });
  if (league.database) w.Streamed(Csv(kPoolCsv), [&](auto emit) { WritePoolCsv(league, emit); });
  w.Streamed(kPoolFile, [&](auto emit) { WritePoolPage(league, emit); });
  page(kChangesFile, [&](CsvFiles* csvs) { return ChangesPage(league, csvs); });
  page(kIndexFile, [&](CsvFiles* csvs) { return IndexPage(league, csvs); });
}

}  // namespace

std::vector<std::string> SiteFiles(size_t teams, const std::vector<std::string>& seasonPages, size_t careers) {
  std::vector<std::string> names;
  for (const char* page : kFixedPages) names.emplace_back(page);
  for (size_t t = 0; t < teams; ++t) names.push_back(TeamFile(t));
  names.insert(names.end(), seasonPages.begin(), seasonPages.end());
  for (size_t c = 0; c < careers; ++c) names.push_back(PlayerFile(c));
  for (const char* csv : kFixedCsvs) names.push_back(Csv(csv));
  for (size_t t = 0; t < teams; ++t) {
    for (const char* csv : kTeamCsvs) names.push_back(Csv("team-" + std::to_string(t + 1) + "-" + csv + ".csv"));
  }
  for (const std::string& page : seasonPages) {
    for (const char* csv : kSeasonCsvs) names.push_back(Csv(page.substr(0, page.size() - 5) + "-" + csv + ".csv"));
  }
  names.emplace_back(kListFile);
  return names;
}

bool IsSiteFileName(std::string_view name) {
  for (const char* fixed : kFixedPages) {
    if (name == fixed) return true;
  }
  if (name == kListFile) return true;
  return Around(name, "team-", ".html", IsNumber) || Around(name, "season-", ".html", IsSlug) ||
         Around(name, std::string(kPlayerFolder) + "/", ".html", IsNumber) ||
         Around(name, std::string(kCsvFolder) + "/", ".csv", IsSlug);
}

std::vector<std::string> ListedFiles(const std::string& folder) {
  const std::string path = JoinPath(folder, kListFile);
  if (os::Examine(path).kind != os::Kind::Regular) return {};
  std::vector<std::string> names;
  const std::string text = ReadWholeFile(path, uint64_t{64} << 20).value_or("");
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string name = text.substr(at, end - at);
    if (name != kListFile && IsSiteFileName(name)) names.push_back(name);
    at = end + 1;
  }
  return names;
}

size_t WriteSite(const SiteLeague& league, const std::string& folder) {
  for (const char* inside : {kPlayerFolder, kCsvFolder}) os::CreateFolders(JoinPath(folder, inside));
  const std::vector<std::string> listed = ListedFiles(folder);
  std::vector<std::string> seasonPages;
  for (const SiteSeason& season : league.kept) seasonPages.push_back(season.page);
  // The list names every file of ours before any is written, so that a site stopped on the way
  // still knows them all.
  std::set<std::string> known(listed.begin(), listed.end());
  for (const std::string& name : SiteFiles(league.teams.size(), seasonPages, league.careers.size())) known.insert(name);
  known.erase(kListFile);
  WriteList(folder, known);
  Writer w(folder);
  WritePages(w, league);
  for (const std::string& name : listed) {
    if (w.written().contains(name)) continue;
    const std::string path = JoinPath(folder, name);
    // Only a file: never a folder that came to carry such a name.
    if (os::Examine(path).kind == os::Kind::Regular) os::RemoveQuietly(path);
  }
  WriteList(folder, w.written());
  return w.written().size();
}

}  // namespace qvr::site
