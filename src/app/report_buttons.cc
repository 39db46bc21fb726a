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
  return {.chosen = {{path, FileType::Roster}}, .reads = {TeamFileOf(path)}, .creates = std::move(outputs)};
}

}  // namespace

Outcome AwardsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const std::string output = session.OutputPath(kAwardsFileName);
  return RunWork(session, dialogs, {.reads = {RosterOf(*path), TeamFileOf(*path)}, .creates = {output}}, [&](FileKeeper& keeper) {
    WriteAwards(*path, output, keeper);
    dialogs.Message("File called Awards.txt created.");
  });
}

Outcome NamesPositionsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  const std::string output = session.OutputPath(kNamesPositionsFileName);
  return RunWork(session, dialogs, {.chosen = {{*path, FileType::Database}}, .creates = {output}}, [&](FileKeeper& keeper) {
    ListNamesPositions(*path, output, keeper);
    dialogs.Message(std::string("A list has been written with name and position. ") + kNamesPositionsFileName);
  });
}

Outcome StatsCsvButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const auto year = AskNumber(dialogs, questions::kYear);
  if (!year) return Outcome::Done;
  const std::string output = session.OutputPath(SeasonStatsFileName(*year));
  return RunWork(session, dialogs, RosterReport(*path, {output}), [&](FileKeeper& keeper) {
    ExportSeasonStats(*path, *year, output, keeper);
  });
}

Outcome NationsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const std::string output = session.OutputPath(kPlayerNationsFileName);
  return RunWork(session, dialogs, RosterReport(*path, {output}), [&](FileKeeper& keeper) {
    ListPlayerNations(*path, output, keeper);
    dialogs.Message(FileCreated(kPlayerNationsFileName));
  });
}

Outcome RookieGamesButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const std::string output = session.OutputPath(kIneligibleRookiesFileName);
  return RunWork(session, dialogs, RosterReport(*path, {output}), [&](FileKeeper& keeper) {
    ListIneligibleRookies(*path, output, keeper);
    dialogs.Message(std::string("A list has been created with ineligible rookies. ") + kIneligibleRookiesFileName);
  });
}

// The statistics file is written only when the roster file was.
Outcome ToXmlButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(session, dialogs, RosterReport(*path, {RostersXmlPath(*path), StatsXmlPath(*path)}), [&](FileKeeper& keeper) {
    ExportRostersXml(*path, keeper);
    dialogs.Message(FileCreated(RostersXmlPath(*path)));
    ExportStatsXml(*path, keeper);
    dialogs.Message(FileCreated(StatsXmlPath(*path)));
  });
}

Outcome RosCsvButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(session, dialogs, RosterReport(*path, {RosterCsvPath(*path)}), [&](FileKeeper& keeper) {
    ExportRosterCsv(*path, keeper);
    dialogs.Message(FileCreated(RosterCsvPath(*path)));
  });
}

}  // namespace qvr
