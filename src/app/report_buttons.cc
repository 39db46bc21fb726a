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

}  // namespace

Outcome AwardsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    WriteAwards(*path, session.OutputPath(kAwardsFileName));
    dialogs.Message("File called Awards.txt created.");
  });
}

Outcome NamesPositionsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    ListNamesPositions(*path, session.OutputPath(kNamesPositionsFileName));
    dialogs.Message(std::string("A list has been written with name and position. ") + kNamesPositionsFileName);
  });
}

Outcome StatsCsvButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const auto year = AskNumber(dialogs, questions::kYear);
  if (!year) return Outcome::Done;
  return RunWork(dialogs, [&] { ExportSeasonStats(*path, *year, session.OutputPath(SeasonStatsFileName(*year))); });
}

Outcome NationsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    ListPlayerNations(*path, session.OutputPath(kPlayerNationsFileName));
    dialogs.Message(FileCreated(kPlayerNationsFileName));
  });
}

Outcome RookieGamesButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    ListIneligibleRookies(*path, session.OutputPath(kIneligibleRookiesFileName));
    dialogs.Message(std::string("A list has been created with ineligible rookies. ") + kIneligibleRookiesFileName);
  });
}

// The statistics file is written only when the roster file was.
Outcome ToXmlButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    ExportRostersXml(*path);
    dialogs.Message(FileCreated(RostersXmlPath(*path)));
    ExportStatsXml(*path);
    dialogs.Message(FileCreated(StatsXmlPath(*path)));
  });
}

Outcome RosCsvButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    ExportRosterCsv(*path);
    dialogs.Message(FileCreated(RosterCsvPath(*path)));
  });
}

}  // namespace qvr
