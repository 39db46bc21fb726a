// The commands of the database page's buttons.
#include <algorithm>
#include <memory>

#include "app/database_buttons.h"
#include "app/questions.h"
#include "cli/command.h"
#include "ops/skills.h"

namespace qvr::cli {

namespace {

// What the skill window is left with before one of its buttons is pressed.
struct SkillChoice {
  // Stays null until a subcommand has been parsed; the flow treats null as cancelled.
  Outcome (*click)(Session&, Dialogs&, const SkillWindow&) = nullptr;
  int skill = SkillWindow{}.SelectedSkill;
};

void AddSkill(CLI::App& button, const std::shared_ptr<SkillChoice>& choice) {
  const CLI::Validator known(
      [](std::string& word) -> std::string {
        return SkillIndexOf(word) ? "" : "'" + word + "' is not a skill: give 1 to 13 or a skill's name";
      },
      "1..13|NAME");
  // The check runs before the callback, so the word is known to name a skill when SkillIndexOf is
  // dereferenced. Without --skill the callback does not run, and the window's default skill stays.
  button
      .add_option_function<std::string>(
          "--skill", [choice](const std::string& word) { choice->skill = *SkillIndexOf(word); },
          "the skill selected on the left: 1 to 13, or its name, such as Passing or Puckcontrol (default: 3, Strength)")
      ->check(known);
}

// "Mod Skill" and "Mod All" read the same box; the check before running needs to hear of it once.
void AddModifyBy(CLI::App& button, Invocation& invocation) {
  AddInput(button, invocation, "--by", questions::kModifyBy,
           "the text of the Modify By box: the amount added, negative to lower, e.g. --by -1")
      ->required();
  auto& declared = invocation.inputOptions;
  // SkillsCommand calls this for mod and again for mod-all: the second entry brings the count to 2
  // and is removed. Both --by options stay; only the repeated entry in inputOptions goes.
  if (std::count(declared.begin(), declared.end(), declared.back()) > 1) declared.pop_back();
}

Flow SkillsCommand(CLI::App& command, Invocation& invocation) {
  AddFile(command, invocation);
  command.require_subcommand(1);
  auto choice = std::make_shared<SkillChoice>();
  // Makes the callback of one subcommand. It holds the shared choice and the click function by
  // value, so it can still run during parsing, after SkillsCommand has returned.
  const auto pressed = [choice](Outcome (*click)(Session&, Dialogs&, const SkillWindow&)) {
    return [choice, click] { choice->click = click; };
  };

  CLI::App* mod = command.add_subcommand("mod", "Mod Skill: add an amount to one skill of every player");
  AddSkill(*mod, choice);
  AddModifyBy(*mod, invocation);
  mod->parse_complete_callback(pressed(ModSkillClick));

  // There is no --skill here: the amount goes to all thirteen skills, so choice->skill keeps its
  // default.
  CLI::App* modAll = command.add_subcommand("mod-all", "Mod All: add an amount to each of the thirteen skills");
  AddModifyBy(*modAll, invocation);
  modAll->parse_complete_callback(pressed(ModAllClick));

  CLI::App* fix = command.add_subcommand("fix", "Fix: cut one skill of every player down to a maximum");
  AddSkill(*fix, choice);
  AddInput(*fix, invocation, "--max", questions::kMaxValue,
           "the text of the Max Value box: skills above it are set to it; 0 changes nothing")
      ->required();
  fix->parse_complete_callback(pressed(FixClick));

  return [choice](Session& session, Dialogs& dialogs) {
    SkillWindow window;
    // The window is opened before the choice is applied to it, so what opening sets cannot replace
    // the chosen skill or the typed texts. A cancelled window ends the command before either box
    // is read.
    if (ModifySkillsButton(session, dialogs, window) == Outcome::Cancelled || !choice->click)
      return Outcome::Cancelled;
    window.SelectedSkill = choice->skill;
    // The edit boxes hold what the command line typed into them.
    window.modifyBy = dialogs.Input(questions::kModifyBy).value_or(window.modifyBy);
    // Both boxes are asked for whichever subcommand was given. When Input returns nothing,
    // value_or keeps the text the window already held.
    window.maxValue = dialogs.Input(questions::kMaxValue).value_or(window.maxValue);
    return choice->click(session, dialogs, window);
  };
}

}  // namespace

std::vector<Command> DatabaseCommands() {
  return {
      {"remove-used", "Remove Used: take the players marked as used, and the empty records, out of a database",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         AddQuestion(command, invocation, "--confirm", questions::kConfirmRewrite, kYesNo,
                     "the answer to \"Will now rewrite the file. OK?\"");
         return RemoveUsedButton;
       }},
      {"skills", "Modify Skills: raise or lower skills of every player on the roster of FILE's base name",
       SkillsCommand},
      {"zero-stats", "0-stats in DRS: reset contracts and season statistics in a database, drop its empty records",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         // The same question object as in remove-used; the answers do not mix, because
         // DeclareCommandTree gives each command its own invocation.
         AddQuestion(command, invocation, "--confirm", questions::kConfirmRewrite, kYesNo,
                     "the answer to \"Will now rewrite the file. OK?\"");
         return ZeroStatsButton;
       }},
      {"merge", "Merge DRS: append FROM-FILE's players to TO-FILE's, dropping empty records",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         // The order of declaration decides which path is which: "merge a.drs b.drs" appends the
         // players of a.drs to b.drs.
         AddFile(command, invocation, "FROM-FILE", "the source database (from-file), only read");
         AddFile(command, invocation, "TO-FILE", "the destination database (to-file), rewritten");
         return MergeDrsButton;
       }},
  };
}

}  // namespace qvr::cli
