#include "site/site.h"

#include <algorithm>
#include <deque>

#include "data/file_error.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/refreshed_file.h"
#include "data/whole_file.h"
#include "site/assets.h"
#include "site/figure_table.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/site_state.h"
#include "site/team_parts.h"

namespace qvr::site {

namespace {

constexpr const char* kFixedPages[] = {kStyleFile,   kScriptFile,  kSearchIndexFile, kPlayersFile, kAllPlayersFile,
                                       kPayrollFile, kHistoryFile, kAlmanacFile,     kPoolFile,    kChangesFile,
                                       kIndexFile};
constexpr const char* kFixedCsvs[] = {
    "standings.csv",         "rosters.csv",         "skater-leaders.csv",   "goalie-leaders.csv",
    "awards.csv",            "players.csv",         "payroll.csv",          "history.csv",
    "history-awards.csv",    kPoolCsv,              kCareersCsv,            "all-players.csv",
    "changes-breakthroughs.csv",
    "changes-gains.csv",     "changes-losses.csv",  "changes-rises.csv",    "changes-ages-contracts.csv",
    "changes-moves.csv",     "almanac-champions.csv", "almanac-awards.csv",  "almanac-records.csv",
    "almanac-career-skaters.csv", "almanac-career-goalies.csv"};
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

// Names of the site's files, thousands of them, held as one text; sorted, each once.
class Names {
 public:
  void Add(std::string_view name) {
    text_ += name;
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }
  size_t size() const { return ends_.size(); }
  std::string_view operator[](size_t i) const {
    const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  void Sort() {
    std::vector<uint32_t> order(size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return (*this)[a] < (*this)[b]; });
    Names sorted;
    sorted.text_.reserve(text_.size());
    sorted.ends_.reserve(ends_.size());
    for (const uint32_t i : order) {
      if (sorted.size() == 0 || sorted[sorted.size() - 1] != (*this)[i]) sorted.Add((*this)[i]);
    }
    *this = std::move(sorted);
  }
  // Once sorted: the place of `name`, or npos.
  size_t Find(std::string_view name) const {
    size_t low = 0, high = size();
    while (low < high) {
      const size_t mid = (low + high) / 2;
      if ((*this)[mid] < name) low = mid + 1;
      else high = mid;
    }
    return low < size() && (*this)[low] == name ? low : std::string::npos;
  }
  bool Contains(std::string_view name) const { return Find(name) != std::string::npos; }

 private:
  std::string text_;
  std::vector<uint32_t> ends_;
};

// Each name the site of a league of these teams, kept seasons and careers may write, the list
// of its files last.
template <class Take>
void EachSiteFile(size_t teams, const std::vector<std::string>& seasonPages, size_t careers, Take take) {
  for (const char* page : kFixedPages) take(page);
  for (size_t t = 0; t < teams; ++t) take(TeamFile(t));
  for (const std::string& page : seasonPages) take(page);
  for (size_t c = 0; c < careers; ++c) take(PlayerFile(c));
  for (const char* csv : kFixedCsvs) take(Csv(csv));
  for (size_t t = 0; t < teams; ++t) {
    for (const char* csv : kTeamCsvs) take(Csv("team-" + std::to_string(t + 1) + "-" + csv + ".csv"));
  }
  for (const std::string& page : seasonPages) {
    for (const char* csv : kSeasonCsvs) take(Csv(page.substr(0, page.size() - 5) + "-" + csv + ".csv"));
  }
  take(kListFile);
}

// Each site name of the list in `folder`, the list's own left out; none without a list.
template <class Take>
void EachListedFile(const std::string& folder, Take take) {
  const std::string path = JoinPath(folder, kListFile);
  if (os::Examine(path).kind != os::Kind::Regular) return;
  const std::string text = ReadWholeFile(path, uint64_t{64} << 20).value_or("");
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view name = std::string_view(text).substr(at, end - at);
    if (name != kListFile && IsSiteFileName(name)) take(name);
    at = end + 1;
  }
}

// The site's files in its folder: every name this site may write, and for each whether the
// list there names it and whether it has been written; and apart, the names the list there
// holds that this site does not write (those of a larger league's site, say).
struct SiteNames {
  Names known;
  std::vector<bool> listed, written;  // by `known`
  std::vector<bool> there;            // by `known`: whether the folder held something of the name
  Names otherListed;
  Names otherWritten;  // written and not known: none, as long as the site writes only its own names

  void Written(std::string_view name) {
    const size_t at = known.Find(name);
    if (at != std::string::npos) written[at] = true;
    else otherWritten.Add(name);
  }
  // The folders' names are read once: a name found free there needs no look of its own.
  RefreshedFile Output(const std::string& folder, const std::string& name) const {
    const size_t at = known.Find(name);
    if (at != std::string::npos && !there[at]) return RefreshedFile(JoinPath(folder, name), RefreshedFile::FoundFree{});
    return RefreshedFile(JoinPath(folder, name));
  }
  void ReadFolders(const std::string& folder) {
    there.assign(known.size(), false);
    for (const char* inside : {"", kPlayerFolder, kCsvFolder}) {
      const std::string prefix = *inside ? std::string(inside) + "/" : std::string();
      for (const std::string& entry : os::FolderEntries(*inside ? JoinPath(folder, inside) : folder)) {
        const size_t at = known.Find(prefix + entry);
        if (at != std::string::npos) there[at] = true;
      }
    }
  }
};

// Writes the files, each whole, and tells `names` which it wrote.
class Writer {
 public:
  Writer(std::string folder, SiteNames& names) : folder_(std::move(folder)), names_(names) {}

  void File(const std::string& name, std::string_view contents) {
    RefreshedFile file = names_.Output(folder_, name);
    file.Write(contents);
    file.Commit();
    names_.Written(name);
  }
  // A file written a piece at a time as it is made.
  template <class Make>
  void Streamed(const std::string& name, Make make) {
    RefreshedFile file = names_.Output(folder_, name);
    make([&](std::string_view piece) { file.Write(piece); });
    file.Commit();
    names_.Written(name);
  }
  // A page after the CSV files of its tables, which it links to.
  void Page(const std::string& name, const std::string& html, const CsvFiles& csvs) {
    for (const auto& [csvName, contents] : csvs) File(csvName, contents);
    File(name, html);
  }
  // A page too large to hold, written as it is made, and so are its CSV files; they are put in
  // place before it.
  template <class Make>
  void StreamedPage(const std::string& name, Make make) {
    RefreshedFile file = names_.Output(folder_, name);
    std::deque<Output> csvs;
    const CsvSink sink = [&](const std::string& csvName) -> Emit {
      RefreshedFile& csv = csvs.emplace_back(*this, csvName).file;
      return [&csv](std::string_view piece) { csv.Write(piece); };
    };
    make([&](std::string_view piece) { file.Write(piece); }, sink);
    for (Output& csv : csvs) {
      csv.file.Commit();
      names_.Written(csv.name);
    }
    file.Commit();
    names_.Written(name);
  }

 private:
  // A file of the site being written, with its name there.
  struct Output {
    Output(const Writer& w, std::string fileName) : name(std::move(fileName)), file(w.names_.Output(w.folder_, name)) {}
    std::string name;
    RefreshedFile file;
  };

  std::string folder_;
  SiteNames& names_;
};

// The list of the names of `names` that `keep` keeps and of every name of `others`, in byte
// order, each once; both are sorted.
template <class Keep>
void WriteList(const std::string& folder, const Names& names, Keep keep, const Names& others,
               const SiteLeague* state = nullptr) {
  RefreshedFile list(JoinPath(folder, kListFile));
  list.Write("# The files that qvr site wrote into this folder. The next site removes those it no longer writes.\n");
  std::string lines;
  const auto line = [&](std::string_view name) {
    lines += name;
    lines += '\n';
    if (lines.size() < 1 << 16) return;
    list.Write(lines);
    lines.clear();
  };
  size_t i = 0, j = 0;
  while (i < names.size() || j < others.size()) {
    if (i < names.size() && !keep(i)) {
      ++i;
    } else if (j == others.size() || (i < names.size() && names[i] < others[j])) {
      line(names[i++]);
    } else {
      if (i < names.size() && names[i] == others[j]) ++i;
      line(others[j++]);
    }
  }
  list.Write(lines);
  if (state) WriteState(*state, [&](std::string_view piece) { list.Write(piece); });
  list.Commit();
}

void WritePages(Writer& w, const SiteLeague& league, const std::optional<SinceLastSite>& since) {
  w.File(kStyleFile, StyleSheet());
  w.File(kScriptFile, SortScript());
  w.Streamed(kSearchIndexFile, [&](const Emit& emit) { WriteSearchIndex(league, emit); });
  // The careers' figures are linked from the players' pages once they have seasons kept.
  if (HasHistory(league)) w.Streamed(Csv(kCareersCsv), [&](const Emit& emit) { WriteCareersCsv(league, emit); });
  for (size_t c = 0; c < league.careers.size(); ++c) w.File(PlayerFile(c), PlayerPage(league, c));
  const auto page = [&](const std::string& name, auto make) {
    CsvFiles csvs;
    const std::string html = make(&csvs);
    w.Page(name, html, csvs);
  };
  const std::vector<std::vector<Standing>> standings = StandingsBySeason(league);
  for (size_t t = 0; t < league.teams.size(); ++t)
    page(TeamFile(t), [&](CsvFiles* csvs) { return TeamPage(league, t, standings, csvs); });
  for (size_t s = 0; s < league.kept.size(); ++s)
    page(league.kept[s].page, [&](CsvFiles* csvs) { return SeasonPage(league, s, csvs); });
  // A page no other page links to is not written: the next site removes it where it was.
  if (HasHistory(league)) {
    page(kHistoryFile, [&](CsvFiles* csvs) { return HistoryPage(league, csvs); });
    page(kAlmanacFile, [&](CsvFiles* csvs) { return AlmanacPage(league, csvs); });
    w.StreamedPage(kAllPlayersFile, [&](const Emit& emit, const CsvSink& csvs) { WriteAllPlayersPage(league, emit, csvs); });
  }
  w.StreamedPage(kPlayersFile, [&](const Emit& emit, const CsvSink& csvs) { WritePlayersPage(league, emit, csvs); });
  page(kPayrollFile, [&](CsvFiles* csvs) { return PayrollPage(league, csvs); });
  if (league.database) w.Streamed(Csv(kPoolCsv), [&](const Emit& emit) { WritePoolCsv(league, emit); });
  w.Streamed(kPoolFile, [&](const Emit& emit) { WritePoolPage(league, emit); });
  if (HasChanges(league))
    w.StreamedPage(kChangesFile, [&](const Emit& emit, const CsvSink& csvs) { WriteChangesPage(league, emit, csvs); });
  page(kIndexFile, [&](CsvFiles* csvs) { return IndexPage(league, csvs, since); });
}

// What changed since the site last written in `folder`, from the state at the end of its list;
// nothing for a folder without one.
std::optional<SinceLastSite> SinceLastSiteIn(const std::string& folder, const SiteLeague& league) {
  const std::string path = JoinPath(folder, kListFile);
  if (os::Examine(path).kind != os::Kind::Regular) return std::nullopt;
  std::optional<std::string> text = ReadWholeFile(path, uint64_t{64} << 20);
  return text ? SinceState(league, std::move(*text)) : std::nullopt;
}

}  // namespace

std::vector<std::string> SiteFiles(size_t teams, const std::vector<std::string>& seasonPages, size_t careers) {
  std::vector<std::string> names;
  EachSiteFile(teams, seasonPages, careers, [&](std::string name) { names.push_back(std::move(name)); });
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
  std::vector<std::string> names;
  EachListedFile(folder, [&](std::string_view name) { names.emplace_back(name); });
  return names;
}

size_t WriteSite(const SiteLeague& league, const std::string& folder) {
  for (const char* inside : {kPlayerFolder, kCsvFolder}) os::CreateFolders(JoinPath(folder, inside));
  std::vector<std::string> seasonPages;
  for (const SiteSeason& season : league.kept) seasonPages.push_back(season.page);
  SiteNames names;
  EachSiteFile(league.teams.size(), seasonPages, league.careers.size(), [&](std::string_view name) {
    if (name != kListFile) names.known.Add(name);
  });
  names.known.Sort();
  names.listed.assign(names.known.size(), false);
  names.written.assign(names.known.size(), false);
  EachListedFile(folder, [&](std::string_view name) {
    const size_t at = names.known.Find(name);
    if (at != std::string::npos) names.listed[at] = true;
    else names.otherListed.Add(name);
  });
  names.otherListed.Sort();
  names.ReadFolders(folder);
  // Read before the list is written again.
  const std::optional<SinceLastSite> since = SinceLastSiteIn(folder, league);
  // The list names every file of ours before any is written, so that a site stopped on the
  // way still knows them all.
  WriteList(folder, names.known, [](size_t) { return true; }, names.otherListed);
  Writer w(folder, names);
  WritePages(w, league, since);
  names.otherWritten.Sort();
  const auto remove = [&](std::string_view name) {
    const std::string path = JoinPath(folder, std::string(name));
    // Only a file: never a folder that came to carry such a name.
    if (os::Examine(path).kind == os::Kind::Regular) os::RemoveQuietly(path);
  };
  for (size_t i = 0; i < names.known.size(); ++i) {
    if (names.listed[i] && !names.written[i]) remove(names.known[i]);
  }
  for (size_t i = 0; i < names.otherListed.size(); ++i) {
    if (!names.otherWritten.Contains(names.otherListed[i])) remove(names.otherListed[i]);
  }
  WriteList(folder, names.known, [&](size_t i) { return names.written[i]; }, names.otherWritten, &league);
  return static_cast<size_t>(std::count(names.written.begin(), names.written.end(), true)) + names.otherWritten.size();
}

}  // namespace qvr::site
