#include "app/rating_buttons.h"

#include "app/questions.h"
#include "ops/adjustments.h"
#include "ratings/database_rerate.h"
#include "ratings/development.h"
#include "ratings/retirement.h"

namespace qvr {

// Its roster, the one of the chosen file's base name, is the second file it reads.
FilePlan RetirePlan(const PlanRequest& request) {
  const std::string& path = request.files[0];
  return {.reads = {TeamFileOf(path), RosterOf(path)}, .creates = {request.OutputPath(kRetireesFileName)}, .named = path};
}

Outcome RetireButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  // The box's rule keeps the number within what a byte holds: no season is taken modulo 256.
  const auto games = AskNumber(dialogs, questions::kGamesPerSeason);
  if (!games) return Outcome::Done;
  const FilePlan plan = RetirePlan({{*path}, session.currentFolder, {{&questions::kGamesPerSeason, *games}}});
  const std::string& roster = plan.reads[1];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    FindRetirees(roster, static_cast<uint8_t>(*games), plan.creates[0], session.random, keeper);
    dialogs.Message(std::string("File called ") + kRetireesFileName + " created.");
  });
}

FilePlan DevelopmentPlan(const PlanRequest& request) {
  const std::string& path = request.files[0];
  // The chosen file is read for the season's length, the roster of its base name developed.
  return {.chosen = {{path, FileType::Roster}},
          .rewrites = {RosterOf(path)},
          .creates = {request.OutputPath(kReratesFileName), request.OutputPath(kBreakthroughsFileName)}};
}

Outcome DevelopmentButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = DevelopmentPlan({{*path}, session.currentFolder});
  const std::string& roster = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    RunDevelopment(*path, roster, plan.creates[0], plan.creates[1], session.random,
                   [&dialogs](const std::string& text) { dialogs.Message(text); }, keeper);
    // Both act on the chosen roster, not on the developed copy.
    if (dialogs.Ask(questions::kDevelopAge) == Answer::Yes) ChangeAge(roster, true, keeper);
    if (dialogs.Ask(questions::kDevelopContract) == Answer::Yes) ChangeContract(roster, false, keeper);
  });
}

// The database of the chosen file's base name, the one file it rewrites.
FilePlan RerateDrsPlan(const PlanRequest& request) {
  return {.rewrites = {DatabaseOf(request.files[0])}, .named = request.files[0]};
}

Outcome RerateDrsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = RerateDrsPlan({{*path}, session.currentFolder});
  const std::string& database = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    RerateDrsFile(database, session.random, keeper);
    if (dialogs.Ask(questions::kRerateAge) == Answer::Yes) AgeDrsFile(database, keeper);
  });
}

}  // namespace qvr
