#include "app/roster_buttons.h"

#include "app/questions.h"
#include "ops/adjustments.h"
#include "ops/conversion.h"
#include "ops/holdouts.h"
#include "ops/overage.h"

namespace qvr {

FilePlan RosterEditPlan(const PlanRequest& request) {
  return {.rewrites = {RosterOf(request.files[0])}, .named = request.files[0]};
}

Outcome ZeroHitsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = RosterEditPlan({{*path}, session.currentFolder});
  const std::string& roster = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) { ZeroHits(roster, keeper); });
}

Outcome ContractAgeButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = RosterEditPlan({{*path}, session.currentFolder});
  const std::string& roster = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    const Answer age = dialogs.Ask(questions::kChangeAge);
    if (age != Answer::Cancel) ChangeAge(roster, age == Answer::Yes, keeper);
    const Answer contract = dialogs.Ask(questions::kChangeContract);
    if (contract != Answer::Cancel) ChangeContract(roster, contract == Answer::Yes, keeper);
  });
}

FilePlan RosToDrsPlan(const PlanRequest& request) {
  const std::string& path = request.files[0];
  return {.chosen = {{path, FileType::Roster}}, .reads = {TeamFileOf(path)}, .creates = {request.OutputPath("new.drs")}};
}

Outcome RosToDrsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = RosToDrsPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    RosToDrs(*path, plan.creates[0], keeper);
    dialogs.Message("New DRS saved as new.drs");
  });
}

Outcome HoldoutsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = RosterEditPlan({{*path}, session.currentFolder});
  const std::string& roster = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    SuspendContractless(roster, keeper);
    if (dialogs.Ask(questions::kUnsuspend) == Answer::Yes) UnsuspendContracted(roster, keeper);
    if (dialogs.Ask(questions::kDecreaseCondition) == Answer::Yes) SetHoldoutCondition(roster, kHoldoutCondition, keeper);
  });
}

FilePlan DumpOveragePlan(const PlanRequest& request) {
  const std::string& path = request.files[0];
  return {.chosen = {{path, FileType::Roster, true}},
          .reads = {TeamFileOf(path)},
          .creates = {request.OutputPath("OverAge.drs")}};
}

Outcome DumpOverageButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  // A roster that cannot be written is found before the box asks; the plan's files do not
  // depend on the age.
  if (!RewritesWritable(session, dialogs,
                        DumpOveragePlan({{*path}, session.currentFolder, {{&questions::kCutoffAge, 0}}})))
    return Outcome::Failed;
  // The box's rule refuses ages that do not fit a byte, so the value is the age itself.
  const auto cutoff = AskNumber(dialogs, questions::kCutoffAge);
  if (!cutoff) return Outcome::Done;
  const FilePlan plan = DumpOveragePlan({{*path}, session.currentFolder, {{&questions::kCutoffAge, *cutoff}}});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    DumpOverage(*path, static_cast<uint8_t>(*cutoff), plan.creates[0], keeper);
    dialogs.Message("New DRS saved as OverAge.drs");
  });
}

}  // namespace qvr
