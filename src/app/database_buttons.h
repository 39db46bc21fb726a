// The buttons of the database page: clean-ups, merge, rerate and skill modification of the
// chosen file's league.
#pragma once

#include <string>

#include "app/flow.h"

namespace qvr {

// "Remove Used" and "0-stats in DRS": the progress bar shows from before the open-file dialog
// to the end; the whole database is loaded, the rewrite confirmed, and the bar steps once for
// every record written or dropped.
Outcome RemoveUsedButton(Session& session, Dialogs& dialogs);
Outcome ZeroStatsButton(Session& session, Dialogs& dialogs);
FilePlan CleanUpPlan(const PlanRequest& request);
// "Merge DRS": two open-file dialogs, the from-file and then the to-file.
Outcome MergeDrsButton(Session& session, Dialogs& dialogs);
FilePlan MergeDrsPlan(const PlanRequest& request);

inline constexpr const char* kFromFileTitle = "Select a source file (from-file)";
inline constexpr const char* kToFileTitle = "Select a destination file (to-file)";

// The skill the window selects whenever it is shown: "Strength".
inline constexpr int kStrengthSkill = 3;

// The skill window's state as the person left it.
struct SkillWindow {
  std::string FileName;         // handed over by "Modify Skills"
  int SelectedSkill = kStrengthSkill;  // 1..13
  std::string modifyBy = "-1";  // text of the "Modify By" box (questions::kModifyBy)
  std::string maxValue = "95";  // text of the "Max Value" box (questions::kMaxValue)
};

// "Modify Skills": the open-file dialog preset to database files; on a choice sets window.FileName.
// Returns Outcome::Cancelled when the dialog was cancelled (the window is then not shown).
Outcome ModifySkillsButton(Session& session, Dialogs& dialogs, SkillWindow& window);
// The skill window's buttons, each one or more passes over the roster of window.FileName's base
// name. A refused box text shows its message and nothing is written.
// "Mod Skill": the selected skill plus "Modify By".
Outcome ModSkillClick(Session& session, Dialogs& dialogs, const SkillWindow& window);
// "Mod All": each of the thirteen skills in turn plus "Modify By"; the first failing pass ends it.
Outcome ModAllClick(Session& session, Dialogs& dialogs, const SkillWindow& window);
// "Fix": the selected skill cut down to "Max Value".
Outcome FixClick(Session& session, Dialogs& dialogs, const SkillWindow& window);
// The plan of each pass, for window.FileName, once its box has a number.
FilePlan SkillPassPlan(const PlanRequest& request);

}  // namespace qvr
