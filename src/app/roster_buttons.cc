#include "app/roster_buttons.h"

#include "app/questions.h"
#include "ops/adjustments.h"
#include "ops/conversion.h"
#include "ops/holdouts.h"
#include "ops/overage.h"

namespace qvr {

Outcome ZeroHitsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(session, dialogs, {.rewrites = {RosterOf(*path)}}, [&](FileKeeper& keeper) { ZeroHits(*path, keeper); });
}

Outcome ContractAgeButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(session, dialogs, {.rewrites = {RosterOf(*path)}}, [&](FileKeeper& keeper) {
    const Answer age = dialogs.Ask(questions::kChangeAge);
    if (age != Answer::Cancel) ChangeAge(*path, age == Answer::Yes, keeper);
    const Answer contract = dialogs.Ask(questions::kChangeContract);
    if (contract != Answer::Cancel) ChangeContract(*path, contract == Answer::Yes, keeper);
  });
}

Outcome RosToDrsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const std::string output = session.OutputPath("new.drs");
  const FilePlan plan{.chosen = {{*path, FileType::Roster}}, .reads = {TeamFileOf(*path)}, .creates = {output}};
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    RosToDrs(*path, output, keeper);
    dialogs.Message("New DRS saved as new.drs");
  });
}

Outcome HoldoutsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return RunWork(session, dialogs, {.rewrites = {RosterOf(*path)}}, [&](FileKeeper& keeper) {
    SuspendContractless(*path, keeper);
    if (dialogs.Ask(questions::kUnsuspend) == Answer::Yes) UnsuspendContracted(*path, keeper);
    if (dialogs.Ask(questions::kDecreaseCondition) == Answer::Yes) SetHoldoutCondition(*path, kHoldoutCondition, keeper);
  });
}

Outcome DumpOverageButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  // The box's rule refuses ages that do not fit a byte, so the value is the age itself.
  const auto cutoff = AskNumber(dialogs, questions::kCutoffAge);
  if (!cutoff) return Outcome::Done;
  const std::string output = session.OutputPath("OverAge.drs");
  const FilePlan plan{.chosen = {{*path, FileType::Roster, true}}, .reads = {TeamFileOf(*path)}, .creates = {output}};
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    DumpOverage(*path, static_cast<uint8_t>(*cutoff), output, keeper);
    dialogs.Message("New DRS saved as OverAge.drs");
  });
}

}  // namespace qvr
