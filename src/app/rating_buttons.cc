#include "app/rating_buttons.h"

#include "app/questions.h"
#include "ops/adjustments.h"
#include "ratings/database_rerate.h"
#include "ratings/development.h"
#include "ratings/retirement.h"

namespace qvr {

Outcome RetireButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  // The box's rule keeps the number within what a byte holds: no season is taken modulo 256.
  const auto games = AskNumber(dialogs, questions::kGamesPerSeason);
  if (!games) return Outcome::Done;
  const std::string output = session.OutputPath(kRetireesFileName);
  const FilePlan plan{.reads = {TeamFileOf(*path), RosterOf(*path)}, .creates = {output}};
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    FindRetirees(*path, static_cast<uint8_t>(*games), output, session.random, keeper);
    dialogs.Message(std::string("File called ") + kRetireesFileName + " created.");
  });
}

Outcome DevelopmentButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const std::string rerates = session.OutputPath(kReratesFileName);
  const std::string breakthroughs = session.OutputPath(kBreakthroughsFileName);
  // The chosen file is read for the season's length, the roster of its base name developed.
  const FilePlan plan{.chosen = {{*path, FileType::Roster}}, .rewrites = {RosterOf(*path)}, .creates = {rerates, breakthroughs}};
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    RunDevelopment(*path, rerates, breakthroughs, session.random,
                   [&dialogs](const std::string& text) { dialogs.Message(text); }, keeper);
    // Both act on the chosen roster, not on the developed copy.
    if (dialogs.Ask(questions::kDevelopAge) == Answer::Yes) ChangeAge(*path, true, keeper);
    if (dialogs.Ask(questions::kDevelopContract) == Answer::Yes) ChangeContract(*path, false, keeper);
  });
}

Outcome RerateDrsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  return RunWork(session, dialogs, {.rewrites = {DatabaseOf(*path)}}, [&](FileKeeper& keeper) {
    RerateDrsFile(*path, session.random, keeper);
    if (dialogs.Ask(questions::kRerateAge) == Answer::Yes) AgeDrsFile(*path, keeper);
  });
}

}  // namespace qvr
