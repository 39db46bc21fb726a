#include "app/site_flow.h"

#include <algorithm>

#include "data/os_file.h"
#include "data/paths.h"
#include "data/records.h"
#include "seasons/kept_seasons.h"
#include "site/figure_table.h"
#include "site/league.h"
#include "site/page_parts.h"
#include "site/site.h"

namespace qvr {

using site::IsSiteFileName;
using site::SiteInput;

namespace {

bool Exists(const std::string& path) { return os::Examine(path).kind != os::Kind::Missing; }

// A page for each whole record of the team file, as far as its size tells before it is read.
size_t TeamsOfSize(const std::string& teamFile) {
  const os::Status status = os::Examine(teamFile);
  return status.kind == os::Kind::Regular ? static_cast<size_t>(status.size / kTmsRecordSize) : 0;
}

std::optional<std::string> OnlyTeamFileIn(const std::string& folder) {
  if (os::Examine(folder).kind != os::Kind::Folder) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& name : os::FolderEntries(folder)) {
    std::string end = name.size() > 4 ? name.substr(name.size() - 4) : "";
    std::transform(end.begin(), end.end(), end.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (end != ".tms") continue;
    if (found) return std::nullopt;
    found = JoinPath(folder, name);
  }
  return found;
}

// The pages of an earlier site in `folder` that exist now, under the names the site writes:
// those of its own list, and what its folders of players and CSV files hold. Only a file that
// is there can be a link to a league file that a page would be written through.
std::vector<std::string> PagesThere(const std::string& folder) {
  std::vector<std::string> names = site::ListedFiles(folder);
  for (const char* inside : {site::kPlayerFolder, site::kCsvFolder}) {
    const std::string path = JoinPath(folder, inside);
    if (os::Examine(path).kind != os::Kind::Folder) continue;
    for (const std::string& name : os::FolderEntries(path)) {
      const std::string page = std::string(inside) + "/" + name;
      if (IsSiteFileName(page)) names.push_back(page);
    }
  }
  return names;
}

// The files the site reads, and every page it may write: a page name that is a link to a league
// file is refused before anything is read. A file it reads that carries the name of a page in
// the site's folder is named among its outputs for the same reason.
FilePlan PagesPlan(const SiteInput& input, const std::string& folder, size_t teams,
                const std::vector<seasons::KeptSeason>& kept) {
  FilePlan plan;
  plan.chosen.push_back({input.roster, FileType::Roster});
  plan.reads = {*input.teams};
  if (input.before) plan.chosen.push_back({*input.before, FileType::Roster});
  if (input.database) plan.reads.push_back(*input.database);
  if (input.breakthroughs) plan.reads.push_back(*input.breakthroughs);
  if (input.managers) plan.reads.push_back(*input.managers);
  if (input.note) plan.reads.push_back(*input.note);
  std::vector<std::string> labels;
  for (const seasons::KeptSeason& season : kept) {
    labels.push_back(season.label);
    for (const std::string* file : {&season.files.roster, &season.files.teams, &season.winners}) {
      if (!file->empty()) plan.reads.push_back(*file);
    }
  }
  std::vector<std::string> pages = site::SiteFiles(teams, site::SeasonPages(labels));
  const std::vector<std::string> there = PagesThere(folder);
  pages.insert(pages.end(), there.begin(), there.end());
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  for (const std::string& name : pages) plan.creates.push_back(JoinPath(folder, name));
  for (const std::string& path : plan.Inputs()) {
    if (IsSiteFileName(FileNameOfPath(path))) plan.creates.push_back(JoinPath(folder, FileNameOfPath(path)));
  }
  return plan;
}

}  // namespace

std::string TeamFileFor(const std::string& roster, const SiteOptions& options) {
  if (!options.teams.empty()) return options.teams;
  const std::string own = TeamFileOf(roster);
  if (Exists(own)) return own;
  if (!options.before.empty() && Exists(TeamFileOf(options.before))) return TeamFileOf(options.before);
  return OnlyTeamFileIn(FolderOfPath(roster)).value_or(own);
}

namespace {

// The site's plan with what its work is made from, worked out once.
struct PlannedSite {
  SiteInput input;
  size_t teams;  // the pages of teams it may write
  FilePlan plan;
};

PlannedSite PlanSite(const std::string& roster, const SiteOptions& options) {
  SiteInput input{roster, options.title, std::nullopt, std::nullopt};
  input.teams = TeamFileFor(roster, options);
  input.results = options.results;
  if (!options.before.empty()) input.before = options.before;
  if (!options.breakthroughs.empty()) input.breakthroughs = options.breakthroughs;
  if (!options.managers.empty()) input.managers = options.managers;
  if (!options.note.empty()) input.note = options.note;
  std::optional<FilePlan::Chosen> namedDatabase;
  if (!options.database.empty()) {
    input.database = options.database;
    namedDatabase = FilePlan::Chosen{options.database, FileType::Database};
  } else if (os::Examine(DatabaseOf(roster)).kind == os::Kind::Regular) {
    input.database = DatabaseOf(roster);
  } else if (*input.teams != TeamFileOf(roster) && os::Examine(DatabaseOf(*input.teams)).kind == os::Kind::Regular) {
    input.database = DatabaseOf(*input.teams);  // the league's, beside its team file
  }
  const size_t teams = TeamsOfSize(*input.teams);
  const std::vector<seasons::KeptSeason> kept = seasons::KeptSeasons(FolderOfPath(roster));
  FilePlan plan = PagesPlan(input, options.folder, teams, kept);
  if (namedDatabase) plan.chosen.push_back(*namedDatabase);
  // Nothing is made, not even the folder, when the files would be used wrongly.
  plan.folders = {options.folder};
  // The pages are the league's face, made again from its files at will: no change of the league.
  plan.kept = FilePlan::Kept::Not;
  return {std::move(input), teams, std::move(plan)};
}

}  // namespace

FilePlan SitePlan(const std::string& roster, const SiteOptions& options) { return PlanSite(roster, options).plan; }

Outcome SiteFlow(Session& session, Dialogs& dialogs, const SiteOptions& options) {
  const auto roster = ChooseFile(session, dialogs, FileType::Roster);
  if (!roster) return Outcome::Cancelled;
  PlannedSite planned = PlanSite(*roster, options);
  // The plan keeps nothing of the pages, so the keeper of this work is not needed.
  return RunWork(session, dialogs, planned.plan, [&](FileKeeper&) {
    // The names of the pages were for the checks, made before the work: on the largest league
    // they take a megabyte, let go of before the league, the most a site holds, is read.
    std::vector<std::string>().swap(planned.plan.creates);
    const site::SiteLeague league = site::LoadSiteLeague(planned.input);
    // Only pages that were checked are written; a team file that grew since is not the
    // league the plan was made for.
    if (league.teams.size() > planned.teams)
      throw FileError("The team file changed while the site was being made", *planned.input.teams);
    const size_t files = site::WriteSite(league, options.folder);
    dialogs.Message("A site of " + std::to_string(files) + " files has been written to " + options.folder +
                    "; its front page is " + JoinPath(options.folder, "index.html") + ".");
  });
}

}  // namespace qvr
