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
  return RunWork(dialogs, [&] {
    FindRetirees(*path, static_cast<uint8_t>(*games), session.OutputPath(kRetireesFileName), session.random);
    dialogs.Message(std::string("File called ") + kRetireesFileName + " created.");
  });
}

Outcome DevelopmentButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    RunDevelopment(*path, session.OutputPath(kReratesFileName), session.OutputPath(kBreakthroughsFileName),
                   session.random, [&dialogs](const std::string& text) { dialogs.Message(text); });
    // Both act on the chosen roster, not on the developed copy.
    if (dialogs.Ask(questions::kDevelopAge) == Answer::Yes) ChangeAge(*path, true);
    if (dialogs.Ask(questions::kDevelopContract) == Answer::Yes) ChangeContract(*path, false);
  });
}

Outcome RerateDrsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    RerateDrsFile(*path, session.random);
    if (dialogs.Ask(questions::kRerateAge) == Answer::Yes) AgeDrsFile(*path);
  });
}

}  // namespace qvr
