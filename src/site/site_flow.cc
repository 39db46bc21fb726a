#include "site/site_flow.h"

#include "data/os_file.h"
#include "data/paths.h"
#include "data/records.h"
#include "site/league.h"
#include "site/site.h"

namespace qvr::site {

namespace {

// A page for each whole record of the team file, as far as its size tells before it is read.
size_t TeamsOfSize(const std::string& teamFile) {
  const os::Status status = os::Examine(teamFile);
  return status.kind == os::Kind::Regular ? static_cast<size_t>(status.size / kTmsRecordSize) : 0;
}

// The files the site reads, and every page it may write, the team pages included: a page name
// that is a link to a league file is refused before anything is read. A file it reads that
// carries the name of a page in the site's folder is named among its outputs for the same reason.
FilePlan PlanOf(const SiteInput& input, const std::string& folder, size_t teams) {
  FilePlan plan;
  plan.chosen.push_back({input.roster, FileType::Roster});
  plan.reads = {TeamFileOf(input.roster), RosterOf(input.roster)};
  if (input.before) plan.chosen.push_back({*input.before, FileType::Roster});
  if (input.database) plan.reads.push_back(*input.database);
  for (const std::string& name : SiteFiles(teams)) plan.creates.push_back(JoinPath(folder, name));
  for (const std::string& path : plan.Inputs()) {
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
  const size_t teams = TeamsOfSize(TeamFileOf(*roster));
  FilePlan plan = PlanOf(input, options.folder, teams);
  if (namedDatabase) plan.chosen.push_back(*namedDatabase);
  // The pages are the league's face, made again from its files at will: no change of the league.
  plan.kept = FilePlan::Kept::Not;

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
    // Only pages that were checked are written; a team file that grew since is not the
    // league the plan was made for.
    if (league.teams.size() > teams)
      throw FileError("The team file changed while the site was being made", TeamFileOf(*roster));
    const size_t files = WriteSite(league, options.folder);
    dialogs.Message("A site of " + std::to_string(files) + " files has been written to " + options.folder +
                    "; its front page is " + JoinPath(options.folder, "index.html") + ".");
  });
}

}  // namespace qvr::site
