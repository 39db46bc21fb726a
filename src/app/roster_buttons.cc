#include "app/roster_buttons.h"

#include "app/questions.h"
#include "ops/adjustments.h"

namespace qvr {

Outcome ZeroHitsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] { ZeroHits(*path); });
}

Outcome ContractAgeButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(dialogs, [&] {
    const Answer age = dialogs.Ask(questions::kChangeAge);
    if (age != Answer::Cancel) ChangeAge(*path, age == Answer::Yes);
    const Answer contract = dialogs.Ask(questions::kChangeContract);
    if (contract != Answer::Cancel) ChangeContract(*path, contract == Answer::Yes);
  });
}

}  // namespace qvr
