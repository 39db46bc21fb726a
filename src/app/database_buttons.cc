/*
 * Cleans up and merges database files and changes skills in the roster that belongs to one. Each
 * button that writes first gathers its files or its number, has a plan function name the files
 * concerned, and hands plan and work to RunWork, whose keeper the work passes on to the operation.
 * ModifySkillsButton just records a file name; the three click functions later work on the roster
 * RosterOf derives from it.
 */
#include "app/database_buttons.h"

#include <vector>

#include "app/questions.h"
#include "ops/cleanup.h"
#include "ops/merge.h"
#include "ops/skills.h"

namespace qvr {

FilePlan CleanUpPlan(const PlanRequest& request) { return {.chosen = {{request.files[0], FileType::Database, true}}}; }

namespace {

// The database is opened and its records counted before the question, and streamed through
// the edit after a Yes: no copy of it is held in memory meanwhile.
Outcome CleanUpDatabase(Session& session, Dialogs& dialogs, void (*edit)(TDrsPlayer&)) {
  // Lives to the end of the function, so it spans the dialog, the question and the rewrite.
  ProgressShown progress(dialogs);
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = CleanUpPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    StreamedCleanUp cleanUp(*path, edit);
    dialogs.SetProgressRange(static_cast<int>(cleanUp.count()));
    // A No leaves the work before Rewrite, so the keeper is given nothing to write.
    if (!ConfirmRewrite(dialogs)) return;
    cleanUp.Rewrite(keeper, [&] { dialogs.StepProgress(); });
  });
}

// A pass of the skill window over the roster of window.FileName's base name, the one file its
// plan rewrites, with the number its box gave.
FilePlan SkillPass(const Session& session, const SkillWindow& window, const InputBox& box, int32_t number) {
  // A box is known by its address, so box must be the constant from questions itself, not a copy
  // of it.
  return SkillPassPlan({{window.FileName}, session.currentFolder, {{&box, number}}});
}

}  // namespace

Outcome RemoveUsedButton(Session& session, Dialogs& dialogs) { return CleanUpDatabase(session, dialogs, ClearUsedPlayer); }

Outcome ZeroStatsButton(Session& session, Dialogs& dialogs) { return CleanUpDatabase(session, dialogs, ZeroPlayerStats); }

FilePlan MergeDrsPlan(const PlanRequest& request) {
  // Expects the from-file first and the to-file second, the order in which MergeDrsButton asks for
  // them.
  return {.chosen = {{request.files[0], FileType::Database}, {request.files[1], FileType::Database, true}}};
}

Outcome MergeDrsButton(Session& session, Dialogs& dialogs) {
  const auto from = ChooseFile(session, dialogs, FileType::Database, kFromFileTitle);
  if (!from) return Outcome::Cancelled;
  const auto to = ChooseFile(session, dialogs, FileType::Database, kToFileTitle);
  if (!to) return Outcome::Cancelled;
  const FilePlan plan = MergeDrsPlan({{*from, *to}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) { MergeDrs(*from, *to, keeper); });
}

// Makes no plan and writes nothing; on a cancel window keeps the name it had.
Outcome ModifySkillsButton(Session& session, Dialogs& dialogs, SkillWindow& window) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  window.FileName = *path;
  return Outcome::Done;
}

FilePlan SkillPassPlan(const PlanRequest& request) {
  // The click functions take their roster from rewrites[0], so the file planned for and the file
  // changed are the same one.
  return {.rewrites = {RosterOf(request.files[0])}, .named = request.files[0]};
}

Outcome ModSkillClick(Session& session, Dialogs& dialogs, const SkillWindow& window) {
  const auto amount = ReadEditBox(dialogs, questions::kModifyBy, window.modifyBy);
  // Without a number nothing is planned or written, yet the outcome is Done and not Cancelled.
  if (!amount) return Outcome::Done;
  const FilePlan plan = SkillPass(session, window, questions::kModifyBy, *amount);
  const std::string& roster = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    // The 0 stands where FixClick passes its maximum and picks the adding path, so an amount of -1
    // lowers the skill.
    ModifySkills(roster, *amount, window.SelectedSkill, 0, keeper);
  });
}

Outcome ModAllClick(Session& session, Dialogs& dialogs, const SkillWindow& window) {
  const auto amount = ReadEditBox(dialogs, questions::kModifyBy, window.modifyBy);
  if (!amount) return Outcome::Done;
  const FilePlan plan = SkillPass(session, window, questions::kModifyBy, *amount);
  const std::string& roster = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    // Skills count from 1. The passes share one plan and one keeper, and an exception from one
    // ends the loop before the skills after it.
    for (int skill = 1; skill <= kSkillCount; ++skill) ModifySkills(roster, *amount, skill, 0, keeper);
  });
}

Outcome FixClick(Session& session, Dialogs& dialogs, const SkillWindow& window) {
  // A maximum of 0 takes the adding path with nothing to add, so the file is rewritten unchanged.
  const auto maximum = ReadEditBox(dialogs, questions::kMaxValue, window.maxValue);
  if (!maximum) return Outcome::Done;
  const FilePlan plan = SkillPass(session, window, questions::kMaxValue, *maximum);
  const std::string& roster = plan.rewrites[0];
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    // The maximum goes in both as amount and as limit: 95 cuts the skill down to 95, while 0 makes
    // the amount 0 too.
    ModifySkills(roster, *maximum, window.SelectedSkill, *maximum, keeper);
  });
}

}  // namespace qvr
