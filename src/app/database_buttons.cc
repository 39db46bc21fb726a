#include "app/database_buttons.h"

#include <vector>

#include "app/questions.h"
#include "ops/cleanup.h"
#include "ops/merge.h"
#include "ops/skills.h"

namespace qvr {

namespace {

// The database is opened and its records counted before the question, and streamed through
// the edit after a Yes: no copy of it is held in memory meanwhile.
Outcome CleanUpDatabase(Session& session, Dialogs& dialogs, void (*edit)(TDrsPlayer&)) {
  ProgressShown progress(dialogs);
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  return RunWork(session, dialogs, {.chosen = {{*path, FileType::Database, true}}}, [&](FileKeeper& keeper) {
    StreamedCleanUp cleanUp(*path, edit);
    dialogs.SetProgressRange(static_cast<int>(cleanUp.count()));
    if (!ConfirmRewrite(dialogs)) return;
    cleanUp.Rewrite(keeper, [&] { dialogs.StepProgress(); });
  });
}

}  // namespace

Outcome RemoveUsedButton(Session& session, Dialogs& dialogs) { return CleanUpDatabase(session, dialogs, ClearUsedPlayer); }

Outcome ZeroStatsButton(Session& session, Dialogs& dialogs) { return CleanUpDatabase(session, dialogs, ZeroPlayerStats); }

Outcome MergeDrsButton(Session& session, Dialogs& dialogs) {
  const auto from = ChooseFile(session, dialogs, FileType::Database, kFromFileTitle);
  if (!from) return Outcome::Cancelled;
  const auto to = ChooseFile(session, dialogs, FileType::Database, kToFileTitle);
  if (!to) return Outcome::Cancelled;
  const FilePlan plan{.chosen = {{*from, FileType::Database}, {*to, FileType::Database, true}}};
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) { MergeDrs(*from, *to, keeper); });
}

Outcome ModifySkillsButton(Session& session, Dialogs& dialogs, SkillWindow& window) {
  const auto path = ChooseFile(session, dialogs, FileType::Database);
  if (!path) return Outcome::Cancelled;
  window.FileName = *path;
  return Outcome::Done;
}

Outcome ModSkillClick(Session& session, Dialogs& dialogs, const SkillWindow& window) {
  const auto amount = ReadEditBox(dialogs, questions::kModifyBy, window.modifyBy);
  if (!amount) return Outcome::Done;
  return RunWork(session, dialogs, {.rewrites = {RosterOf(window.FileName)}}, [&](FileKeeper& keeper) {
    ModifySkills(window.FileName, *amount, window.SelectedSkill, 0, keeper);
  });
}

Outcome ModAllClick(Session& session, Dialogs& dialogs, const SkillWindow& window) {
  const auto amount = ReadEditBox(dialogs, questions::kModifyBy, window.modifyBy);
  if (!amount) return Outcome::Done;
  return RunWork(session, dialogs, {.rewrites = {RosterOf(window.FileName)}}, [&](FileKeeper& keeper) {
    for (int skill = 1; skill <= kSkillCount; ++skill) ModifySkills(window.FileName, *amount, skill, 0, keeper);
  });
}

Outcome FixClick(Session& session, Dialogs& dialogs, const SkillWindow& window) {
  // A maximum of 0 takes the adding path with nothing to add, so the file is rewritten unchanged.
  const auto maximum = ReadEditBox(dialogs, questions::kMaxValue, window.maxValue);
  if (!maximum) return Outcome::Done;
  return RunWork(session, dialogs, {.rewrites = {RosterOf(window.FileName)}}, [&](FileKeeper& keeper) {
    ModifySkills(window.FileName, *maximum, window.SelectedSkill, *maximum, keeper);
  });
}

}  // namespace qvr
