// The commands of the windows' buttons, made from the button list: each button's command runs
// its flow on the FILE given. Only the buttons that ask something, take other files or open the
// skill window declare more here.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "app/button_list.h"
#include "app/questions.h"
#include "cli/command.h"

namespace qvr::cli {

namespace {

using Declare = void (*)(CLI::App& command, Invocation& invocation);

// --- The questions and input boxes, as options ---------------------------------------------------

const std::map<std::string_view, Declare> kAnswers = {
    {"retire",
     [](CLI::App& command, Invocation& invocation) {
       AddInput(command, invocation, "--games", questions::kGamesPerSeason,
                "games the league plays per season, 1 to 255; 0 or text without a number cancels");
     }},
    {"stats-csv",
     [](CLI::App& command, Invocation& invocation) {
       // Unlike --games and --cutoff, this option is required: CLI11 ends the parse with an error
       // when it is missing. Giving "cancel" still counts as an answer.
       AddInput(command, invocation, "--year", questions::kYear,
                "the season the statistics belong to, as typed into the year box; 0 or cancel cancels",
                /*cancelWord=*/true)
           ->required();
     }},
    {"holdouts",
     [](CLI::App& command, Invocation& invocation) {
       AddQuestion(command, invocation, "--unsuspend", questions::kUnsuspend, kYesNo,
                   "also lift the 99-game suspension of players who have a contract");
       AddQuestion(command, invocation, "--condition", questions::kDecreaseCondition, kYesNo,
                   "also set the condition of every player suspended 99 games to 95");
     }},
    {"contract-age",
     [](CLI::App& command, Invocation& invocation) {
       AddQuestion(command, invocation, "--age", questions::kChangeAge, kUpDownCancel,
                   "ages one year up, down, or left alone (cancel)");
       AddQuestion(command, invocation, "--contract", questions::kChangeContract, kUpDownCancel,
                   "contracts one season up, down (never below 0), or left alone (cancel)");
     }},
    {"dump-overage",
     [](CLI::App& command, Invocation& invocation) {
       AddInput(command, invocation, "--cutoff", questions::kCutoffAge,
                "the oldest age that stays on the roster, 1 to 255, or cancel", /*cancelWord=*/true);
     }},
    {"develop",
     [](CLI::App& command, Invocation& invocation) {
       // Answers are looked up by the address of the question, as PreviewDialogs::Ask does, so the
       // question object matters and not the option's name. Here --age answers kDevelopAge, while
       // contract-age and rerate-drs use the same name for kChangeAge and kRerateAge. Binding
       // another object would leave this flow's own question open.
       AddQuestion(command, invocation, "--age", questions::kDevelopAge, kYesNo,
                   "then age every player of the chosen roster by one year");
       AddQuestion(command, invocation, "--contract", questions::kDevelopContract, kYesNo,
                   "then lower every contract of the chosen roster by one season (never below 0)");
     }},
    {"remove-used",
     [](CLI::App& command, Invocation& invocation) {
       AddQuestion(command, invocation, "--confirm", questions::kConfirmRewrite, kYesNo,
                   "the answer to \"Will now rewrite the file. OK?\"");
     }},
    {"zero-stats",
     [](CLI::App& command, Invocation& invocation) {
       AddQuestion(command, invocation, "--confirm", questions::kConfirmRewrite, kYesNo,
                   "the answer to \"Will now rewrite the file. OK?\"");
     }},
    {"rerate-drs",
     [](CLI::App& command, Invocation& invocation) {
       AddQuestion(command, invocation, "--age", questions::kRerateAge, kYesNo,
                   "then age every unassigned player by one year");
     }},
};

// The buttons whose open-file dialogs choose other files than one FILE.
const std::map<std::string_view, Declare> kFiles = {
    {"merge",
     [](CLI::App& command, Invocation& invocation) {
       // CLI11 fills positional arguments in the order they are declared, so this one must stay
       // first: in "merge a.drs b.drs", a.drs is read and b.drs is rewritten.
       AddFile(command, invocation, "FROM-FILE", "the source database (from-file), only read");
       AddFile(command, invocation, "TO-FILE", "the destination database (to-file), rewritten");
     }},
};

// --- Modify Skills: the skill window's passes as subcommands -------------------------------------

// What the skill window is left with before one of its buttons is pressed.
struct SkillChoice {
  SkillFlow click = nullptr;
  int skill = SkillWindow{}.SelectedSkill;
};

void AddSkill(CLI::App& button, const std::shared_ptr<SkillChoice>& choice) {
  // CLI11 takes an empty string from a validator as acceptance and any other text as the error to
  // show. It runs the check before the option's callback, which is what lets the --skill callback
  // below dereference SkillIndexOf without testing it.
  const CLI::Validator known(
      [](std::string& word) -> std::string {
        return SkillIndexOf(word) ? "" : "'" + word + "' is not a skill: give 1 to 13 or a skill's name";
      },
      "1..13|NAME");
  // The completion offers the numbers and every name the window or the record gives a skill.
  std::vector<std::string> words;
  for (int k = 1; k <= kSkillCount; ++k) words.push_back(std::to_string(k));
  for (const auto& names : {kSkillCaptions, kSkillFieldNames}) {
    for (const std::string_view name : names) {
      // The list keeps the order numbers, captions, field names. A name spelt alike in both arrays
      // is offered once; the comparison is exact, so spellings that differ only in case both stay.
      if (std::find(words.begin(), words.end(), name) == words.end()) words.emplace_back(name);
    }
  }
  OffersWords(button
                  .add_option_function<std::string>(
                      "--skill", [choice](const std::string& word) { choice->skill = *SkillIndexOf(word); },
                      "the skill selected on the left: 1 to 13, or its name, such as Passing or Puckcontrol "
                      "(default: 3, Strength)")
                  ->check(known),
              words);
}

// "Mod Skill" and "Mod All" read the same box; the check before running needs to hear of it once.
void AddModifyBy(CLI::App& button, Invocation& invocation) {
  AddInput(button, invocation, "--by", questions::kModifyBy,
           "the text of the Modify By box: the amount added, negative to lower, e.g. --by -1")
      ->required();
  // This must directly follow AddInput, because back() is taken to be the entry just added. The
  // first pass with this box finds one match and keeps it; for the next pass the count is 2 and
  // the newer entry goes, so one is left however many passes share the box.
  auto& declared = invocation.inputOptions;
  if (std::count(declared.begin(), declared.end(), declared.back()) > 1) declared.pop_back();
}

// This function returns before the command line is parsed, so the subcommands' callbacks and the
// returned flow share one SkillChoice through a shared_ptr: parsing fills it in, and the flow
// reads it when the command runs.
Flow SkillsCommand(CLI::App& command, Invocation& invocation) {
  AddFile(command, invocation);
  command.require_subcommand(1);
  auto choice = std::make_shared<SkillChoice>();
  for (const SkillPassEntry& pass : SkillPasses()) {
    CLI::App* sub = command.add_subcommand(pass.subcommand, pass.help);
    if (pass.pass != SkillPass::ModAll) AddSkill(*sub, choice);
    if (pass.pass == SkillPass::Fix) {
      AddInput(*sub, invocation, "--max", questions::kMaxValue,
               "the text of the Max Value box: skills above it are set to it; 0 changes nothing")
          ->required();
    } else {
      AddModifyBy(*sub, invocation);
    }
    const SkillFlow click = pass.flow;
    // The callback holds its flow by value because it runs during parsing, long after this loop.
    // Only a subcommand found on the command line runs its callback, so `click` ends up as the
    // pass that was asked for.
    sub->parse_complete_callback([choice, click] { choice->click = click; });
  }
  return [choice](Session& session, Dialogs& dialogs) {
    SkillWindow window;
    // The window opens before its skill and boxes are set. If that is cancelled, or no pass was
    // recorded, the flow ends here without reading the boxes.
    if (ModifySkillsButton(session, dialogs, window) == Outcome::Cancelled || !choice->click)
      return Outcome::Cancelled;
    window.SelectedSkill = choice->skill;
    // The edit boxes hold what the command line typed into them.
    window.modifyBy = dialogs.Input(questions::kModifyBy).value_or(window.modifyBy);
    window.maxValue = dialogs.Input(questions::kMaxValue).value_or(window.maxValue);
    return choice->click(session, dialogs, window);
  };
}

Command ButtonCommand(const ButtonEntry& entry) {
  if (entry.role == ButtonRole::SkillWindow) return {entry.command, entry.help, SkillsCommand};
  const auto files = kFiles.find(entry.command);
  const auto answers = kAnswers.find(entry.command);
  const Declare declareFiles = files != kFiles.end() ? files->second : nullptr;
  const Declare declareAnswers = answers != kAnswers.end() ? answers->second : nullptr;
  const ButtonFlow flow = entry.flow;
  // The lambda runs later, when the tree is declared, so it keeps copies of the two function
  // pointers and the flow. Either pointer may be null: merge has its own files but no answers,
  // while retire takes the usual single FILE and adds --games.
  return {entry.command, entry.help, [=](CLI::App& command, Invocation& invocation) -> Flow {
            if (declareFiles) {
              declareFiles(command, invocation);
            } else {
              AddFile(command, invocation);
            }
            if (declareAnswers) declareAnswers(command, invocation);
            return flow;
          }};
}

}  // namespace

std::vector<Command> ButtonCommands() {
  std::vector<Command> commands;
  for (const ButtonEntry& entry : PushButtons()) {
    // Buttons without a command are skipped here, since ButtonCommand looks the name up as a
    // string_view, which must not be made from a null pointer.
    if (entry.command != nullptr) commands.push_back(ButtonCommand(entry));
  }
  return commands;
}

}  // namespace qvr::cli
