/*
 * Edits a chosen roster in place, converts it or part of it to a DRS file, or carries developed
 * ratings from one roster into another. The buttons choose their files, make a plan and do the
 * work inside RunWork. Zero hits, contract and age, and holdouts share RosterEditPlan and work on
 * the one path it rewrites. Questions about single changes are asked inside the work, between its
 * steps, while the cutoff age is asked before it.
 */
#include "app/roster_buttons.h"

#include "app/questions.h"
#include "data/paths.h"
#include "ops/adjustments.h"
#include "ops/adopt.h"
#include "ops/conversion.h"
#include "ops/holdouts.h"
#include "ops/overage.h"

namespace qvr {

FilePlan RosterEditPlan(const PlanRequest& request) {
  // The file to edit is derived from the picked one, so the buttons must work on rewrites[0] and
  // not on the path the dialog returned; named keeps the picked path.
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
    // Yes and No both call ChangeAge, with true or false; only Cancel skips it. The contract
    // question follows in each case, so Cancel here and No there leaves the ages alone and calls
    // ChangeContract with false.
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
    // Suspending comes first and is not asked about, so No to both questions still leaves this
    // step done. Of the answers below only Yes acts; No and Cancel are alike.
    SuspendContractless(roster, keeper);
    if (dialogs.Ask(questions::kUnsuspend) == Answer::Yes) UnsuspendContracted(roster, keeper);
    if (dialogs.Ask(questions::kDecreaseCondition) == Answer::Yes) SetHoldoutCondition(roster, kHoldoutCondition, keeper);
  });
}

FilePlan DumpOveragePlan(const PlanRequest& request) {
  const std::string& path = request.files[0];
  // The true marks the roster as rewritten too, since the overage players are moved out of it.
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
  // Made again with the age given; the 0 above served only the check for writing.
  const FilePlan plan = DumpOveragePlan({{*path}, session.currentFolder, {{&questions::kCutoffAge, *cutoff}}});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    // Without the box's rule the cast would wrap: 300 would arrive as 44.
    DumpOverage(*path, static_cast<uint8_t>(*cutoff), plan.creates[0], keeper);
    dialogs.Message("New DRS saved as OverAge.drs");
  });
}

FilePlan AdoptPlan(const PlanRequest& request) {
  // Order matters: files[0] gives the ratings and is only read, files[1] takes them and is marked
  // as rewritten.
  return {.chosen = {{request.files[0], FileType::Roster}, {request.files[1], FileType::Roster, true}}};
}

std::string AdoptedText(const Adoption& adoption, const std::string& developed) {
  return std::to_string(adoption.took) + " of " + std::to_string(adoption.players) +
         " players took their developed ratings from " + FileNameOfPath(developed) + ".";
}

namespace {

// However many slots trades and signings changed since the development, the message names the
// first few and counts the rest.
constexpr size_t kSlotsNamed = 10;

}  // namespace

// Thirteen slots left give ten names and " and 3 more"; exactly ten give no such ending.
// AdoptButton calls this only when at least one slot was left.
std::string LeftText(const Adoption& adoption) {
  std::string text = "Left as they are (another player in the slot):";
  for (size_t i = 0; i < adoption.left.size() && i < kSlotsNamed; ++i) {
    const LeftSlot& left = adoption.left[i];
    // A slot without a name shows as, say, "17 (empty)".
    text += (i == 0 ? " " : ", ") + std::to_string(left.slot) + " " + (left.name.empty() ? "(empty)" : left.name);
  }
  if (adoption.left.size() > kSlotsNamed) text += " and " + std::to_string(adoption.left.size() - kSlotsNamed) + " more";
  return text + ".";
}

Outcome AdoptButton(Session& session, Dialogs& dialogs) {
  const auto developed = ChooseFile(session, dialogs, FileType::Roster, kDevelopedTitle);
  if (!developed) return Outcome::Cancelled;
  const auto roster = ChooseFile(session, dialogs, FileType::Roster, kAdoptIntoTitle);
  if (!roster) return Outcome::Cancelled;
  const FilePlan plan = AdoptPlan({{*developed, *roster}, session.currentFolder});
  // The lambda's return only ends the work and cannot hand RunWork an outcome, so the refusal is
  // carried out through this flag and replaces the outcome at the end.
  bool refused = false;
  const Outcome outcome = RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    const std::optional<Adoption> adoption = AdoptDevelopment(*developed, *roster, keeper);
    if (!adoption) {
      // Said by the files' names: a preview's copies are named as the league's files are.
      const std::string from = FileNameOfPath(*developed);
      const std::string into = FileNameOfPath(*roster);
      dialogs.ErrorBox(from + " and " + into + " differ in length: " + from + " is not the development of " + into +
                           ". Nothing was changed.",
                       {});
      refused = true;
      return;
    }
    dialogs.Message(AdoptedText(*adoption, *developed));
    if (!adoption->left.empty()) dialogs.Message(LeftText(*adoption));
  });
  return refused ? Outcome::Refused : outcome;
}

}  // namespace qvr
