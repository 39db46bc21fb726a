// The commands of the windows' buttons, made from the button list: each button's command runs
// its flow on the files given, with its entry's answers as options. Only the skill window's
// passes, which are no button of the list, are declared here.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>

#include "app/button_list.h"
#include "app/questions.h"
#include "cli/command.h"

namespace qvr::cli {

namespace {

using Declare = void (*)(CLI::App& command, Invocation& invocation);

// --- The files and answers of a button's entry, as arguments and options --------------------------

Choices ChoicesOf(std::span<const AnswerWord> words) {
  Choices choices;
  for (const AnswerWord& word : words) choices.emplace(word.word, word.answer);
  return choices;
}

void DeclareEntry(const ButtonEntry& entry, CLI::App& command, Invocation& invocation) {
  AddFiles(command, invocation, entry.files);
  for (const AnswerEntry& answer : entry.answers) {
    if (answer.box != nullptr) {
      AddInput(command, invocation, answer.option, *answer.box, answer.help, answer.cancelWord, answer.required);
      continue;
    }
    CLI::Option* option =
        AddQuestion(command, invocation, answer.option, *answer.question, ChoicesOf(answer.words), answer.help);
    if (answer.required) option->required();
  }
}

// --- Modify Skills: the skill window's passes as subcommands -------------------------------------

// What the skill window is left with before one of its buttons is pressed.
struct SkillChoice {
  const SkillPassEntry* pass = nullptr;
  int skill = SkillWindow{}.SelectedSkill;
};

void AddSkill(CLI::App& button, const std::shared_ptr<SkillChoice>& choice) {
  const CLI::Validator known(
      [](std::string& word) -> std::string {
        return SkillIndexOf(word) ? "" : "'" + word + "' is not a skill: give 1 to 13 or a skill's name";
      },
      "1..13|NAME");
  // The completion offers the numbers and each skill's name once, as its radio button shows it;
  // the record's spelling of a field (PuckControl, Defense) is taken too, but not offered again.
  std::vector<std::string> words;
  for (int k = 1; k <= kSkillCount; ++k) words.push_back(std::to_string(k));
  for (const std::string_view name : kSkillCaptions) words.emplace_back(name);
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
           "the text of the Modify By box: the amount added, negative to lower, e.g. --by -1", false, true);
  auto& declared = invocation.inputOptions;
  if (std::count(declared.begin(), declared.end(), declared.back()) > 1) declared.pop_back();
}

// A pass's usage names the FILE that comes before it, on its command: "qvr skills FILE mod".
class PassFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string before = name.substr(0, name.rfind(' '));
    for (const CLI::Option* file : app->get_parent()->get_options([](const CLI::Option* o) { return o->get_positional(); }))
      before += " " + make_option_usage(file);
    return CLI::Formatter::make_usage(app, before + " " + app->get_name());
  }
};

Flow SkillsCommand(CLI::App& command, Invocation& invocation) {
  AddFile(command, invocation);
  command.require_subcommand(1);
  auto choice = std::make_shared<SkillChoice>();
  for (const SkillPassEntry& pass : SkillPasses()) {
    CLI::App* sub = command.add_subcommand(pass.subcommand, pass.help);
    sub->formatter(std::make_shared<PassFormatter>());
    if (pass.pass != SkillPass::ModAll) AddSkill(*sub, choice);
    if (pass.pass == SkillPass::Fix) {
      AddInput(*sub, invocation, "--max", questions::kMaxValue,
               "the text of the Max Value box: skills above it are set to it; 0 changes nothing", false, true);
    } else {
      AddModifyBy(*sub, invocation);
    }
    const SkillPassEntry* chosen = &pass;
    sub->parse_complete_callback([choice, chosen] { choice->pass = chosen; });
  }
  invocation.planIsSure = true;
  invocation.plan = [choice](const Invocation& given) -> std::optional<FilePlan> {
    if (!choice->pass) return std::nullopt;
    return PlanOf(*choice->pass, given.files[0], [&given](const InputBox& box) { return InputText(given, box); });
  };
  return [choice](Session& session, Dialogs& dialogs) {
    SkillWindow window;
    if (ModifySkillsButton(session, dialogs, window) == Outcome::Cancelled || !choice->pass)
      return Outcome::Cancelled;
    window.SelectedSkill = choice->skill;
    // The edit boxes hold what the command line typed into them.
    window.modifyBy = dialogs.Input(questions::kModifyBy).value_or(window.modifyBy);
    window.maxValue = dialogs.Input(questions::kMaxValue).value_or(window.maxValue);
    return choice->pass->flow(session, dialogs, window);
  };
}

Command ButtonCommand(const ButtonEntry& entry) {
  if (entry.role == ButtonRole::SkillWindow) return {entry.command, entry.help, SkillsCommand, entry.changes};
  const ButtonEntry* record = &entry;
  return {entry.command, entry.help,
          [record](CLI::App& command, Invocation& invocation) -> Flow {
            DeclareEntry(*record, command, invocation);
            invocation.planIsSure = true;
            invocation.plan = [record](const Invocation& given) {
              return PlanOf(*record, given.files, [&given](const InputBox& box) { return InputText(given, box); });
            };
            return record->flow;
          },
          entry.changes};
}

}  // namespace

std::vector<Command> ButtonCommands() {
  std::vector<Command> commands;
  for (const ButtonEntry& entry : PushButtons()) {
    if (entry.command != nullptr && MakesItsCommand(entry)) commands.push_back(ButtonCommand(entry));
  }
  return commands;
}

}  // namespace qvr::cli
