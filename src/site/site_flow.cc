#include "site/site_flow.h"

#include "data/os_file.h"
#include "data/paths.h"
#include "site/league.h"
#include "site/site.h"

namespace qvr::site {

namespace {

// The files the site reads, and those it writes; a file it reads that carries the name of a
// page in the site's folder is named among its outputs, so that the plan refuses to replace it.
FilePlan PlanOf(const SiteInput& input, const std::string& folder) {
  FilePlan plan;
  plan.chosen.push_back({input.roster, FileType::Roster});
  plan.reads = {TeamFileOf(input.roster), RosterOf(input.roster)};
  if (input.before) plan.chosen.push_back({*input.before, FileType::Roster});
  if (input.database) plan.reads.push_back(*input.database);
  for (const std::string& name : SiteFiles(0)) plan.creates.push_back(JoinPath(folder, name));
  std::vector<std::string> inputs = plan.reads;
  for (const auto& chosen : plan.chosen) inputs.push_back(chosen.path);
  for (const std::string& path : inputs) {
    if (IsSiteFileName(FileNameOfPath(path))) plan.creates.push_back(JoinPath(folder, FileNameOfPath(path)));
  }
  return plan;
}

}  // namespace

Outcome SiteFlow(Session& session, Dialogs& dialogs, const SiteOptions& options) {
  const auto roster = ChooseFile(session, dialogs, FileType::Roster);
  if (!roster) return Outcome::Cancelled;
  SiteInput input{*roster, options.title, std::nullopt, std::nullopt};
  if (!options.before.empty()) input.before = options.before;
  std::optional<FilePlan::Chosen> namedDatabase;
  if (!options.database.empty()) {
    input.database = options.database;
    namedDatabase = FilePlan::Chosen{options.database, FileType::Database};
  } else if (os::Examine(DatabaseOf(*roster)).kind == os::Kind::Regular) {
    input.database = DatabaseOf(*roster);
  }
  FilePlan plan = PlanOf(input, options.folder);
  if (namedDatabase) plan.chosen.push_back(*namedDatabase);

  // Nothing is made, not even the folder, when the files would be used wrongly.
  Session check = session;
  check.checkOnly = true;
  if (const Outcome checked = RunWork(check, dialogs, plan, {}); checked != Outcome::Done || session.checkOnly)
    return checked;
  // The folder first, so that the pages are written in it under its lock.
  if (const Outcome made = RunWork(session, dialogs, {}, [&] { os::CreateFolders(options.folder); });
      made != Outcome::Done)
    return made;
  return RunWork(session, dialogs, plan, [&] {
    const SiteLeague league = LoadSiteLeague(input);
    const size_t files = WriteSite(league, options.folder);
    dialogs.Message("A site of " + std::to_string(files) + " files has been written to " + options.folder +
                    "; its front page is " + JoinPath(options.folder, "index.html") + ".");
  });
}

}  // namespace qvr::site
