/*
 * Writes reports from a roster or database the person chooses. Each button asks for its file,
 * builds a FilePlan from the answer with the plan function that goes with it, and gives the plan
 * to RunWork together with a lambda that does the writing. The plan functions open no dialogs, so
 * a caller holding a PlanRequest can learn the files without pressing the button. Output paths
 * come from the plan where the writer accepts one; the XML and roster CSV writers are given only
 * the roster.
 */
#include "app/report_buttons.h"

#include "app/questions.h"
#include "reports/awards.h"
#include "reports/player_lists.h"
#include "reports/roster_csv.h"
#include "reports/season_stats.h"
#include "reports/xml_export.h"

namespace qvr {

namespace {

std::string FileCreated(const std::string& path) { return "A file called " + path + " has been created."; }

// The reports that read the chosen roster itself, with the team file of its base name.
FilePlan RosterReport(const std::string& path, std::vector<std::string> outputs) {
  // The person picks only the roster, so the team file found from its path is listed under reads
  // rather than chosen.
  return {.chosen = {{path, FileType::Roster}}, .reads = {TeamFileOf(path)}, .creates = std::move(outputs)};
}

}  // namespace

// Its roster, the one of the chosen file's base name, is the first file it reads.
FilePlan AwardsPlan(const PlanRequest& request) {
  const std::string& path = request.files[0];
  // AwardsButton takes reads[0] as the roster, so the order here matters. The picked path goes
  // into named because the file really read is the one RosterOf derives from it, which need not be
  // the same.
  return {.reads = {RosterOf(path), TeamFileOf(path)}, .creates = {request.OutputPath(kAwardsFileName)}, .named = path};
}

Outcome AwardsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = AwardsPlan({{*path}, session.currentFolder});
  const std::string& roster = plan.reads[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    WriteAwards(roster, plan.creates[0], keeper);
    dialogs.Message("File called Awards.txt created.");
  });
}

FilePlan NamesPositionsPlan(const PlanRequest& request) {
  return {.chosen = {{request.files[0], FileType::Database}}, .creates = {request.OutputPath(kNamesPositionsFileName)}};
}

Outcome NamesPositionsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = NamesPositionsPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    ListNamesPositions(*path, plan.creates[0], keeper);
    dialogs.Message(std::string("A list has been written with name and position. ") + kNamesPositionsFileName);
  });
}

FilePlan StatsCsvPlan(const PlanRequest& request) {
  // Number looks the year up by its question, so a request for this plan must carry an answer to
  // kYear.
  return RosterReport(request.files[0], {request.OutputPath(SeasonStatsFileName(request.Number(questions::kYear)))});
}

Outcome StatsCsvButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const auto year = AskNumber(dialogs, questions::kYear);
  // Without a year the button ends as Done, not Cancelled as after the file dialog; nothing has
  // been planned or written by then.
  if (!year) return Outcome::Done;
  const FilePlan plan = StatsCsvPlan({{*path}, session.currentFolder, {{&questions::kYear, *year}}});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    // The year is passed again here because in the plan it only shaped the file name.
    ExportSeasonStats(*path, *year, plan.creates[0], keeper);
  });
}

FilePlan NationsPlan(const PlanRequest& request) {
  return RosterReport(request.files[0], {request.OutputPath(kPlayerNationsFileName)});
}

Outcome NationsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = NationsPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    ListPlayerNations(*path, plan.creates[0], keeper);
    dialogs.Message(FileCreated(kPlayerNationsFileName));
  });
}

FilePlan RookieGamesPlan(const PlanRequest& request) {
  return RosterReport(request.files[0], {request.OutputPath(kIneligibleRookiesFileName)});
}

Outcome RookieGamesButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = RookieGamesPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    ListIneligibleRookies(*path, plan.creates[0], keeper);
    dialogs.Message(std::string("A list has been created with ineligible rookies. ") + kIneligibleRookiesFileName);
  });
}

FilePlan ToXmlPlan(const PlanRequest& request) {
  const std::string& path = request.files[0];
  // Roster file first, statistics second: ToXmlButton names them in its messages by these
  // positions.
  return RosterReport(path, {RostersXmlPath(path), StatsXmlPath(path)});
}

// The statistics file is written only when the roster file was.
Outcome ToXmlButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = ToXmlPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    ExportRostersXml(*path, keeper);
    // Each message follows its own export, so an export that throws is not announced as created.
    dialogs.Message(FileCreated(plan.creates[0]));
    ExportStatsXml(*path, keeper);
    dialogs.Message(FileCreated(plan.creates[1]));
  });
}

FilePlan RosCsvPlan(const PlanRequest& request) {
  return RosterReport(request.files[0], {RosterCsvPath(request.files[0])});
}

Outcome RosCsvButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = RosCsvPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    // No output path is passed, so RosterCsvPath in the plan has to agree with the name this
    // writes.
    ExportRosterCsv(*path, keeper);
    dialogs.Message(FileCreated(plan.creates[0]));
  });
}

}  // namespace qvr
