#include "cli/command.h"

namespace qvr::cli {

const Choices kYesNo{{"yes", Answer::Yes}, {"no", Answer::No}};
const Choices kUpDownCancel{{"up", Answer::Yes}, {"down", Answer::No}, {"cancel", Answer::Cancel}};

std::vector<Command> AllCommands() {
  std::vector<Command> all;
  for (auto group : {ButtonCommands, ExamineCommands, ToolCommands, SiteCommands}) {
    for (const Command& command : group()) all.push_back(command);
  }
  return all;
}

CLI::Option* AddFile(CLI::App& command, Invocation& invocation, const std::string& name, const std::string& help) {
  const size_t index = invocation.files.size();
  invocation.files.emplace_back();
  return command.add_option_function<std::string>(
                    name, [&invocation, index](const std::string& path) { invocation.files[index] = path; }, help)
      ->required();
}

CLI::Option* AddQuestion(CLI::App& command, Invocation& invocation, const std::string& option,
                         const Question& question, const Choices& choices, const std::string& help) {
  std::vector<std::string> words;
  for (const auto& [word, answer] : choices) words.push_back(word);
  invocation.questions.emplace_back(&question, option);
  const Question* id = &question;
  return command
      .add_option_function<std::string>(
          option, [&invocation, id, choices](const std::string& word) { invocation.answers[id] = choices.at(word); },
          help)
      ->check(CLI::IsMember(words));
}

CLI::Option* AddInput(CLI::App& command, Invocation& invocation, const std::string& option, const InputBox& box,
                      const std::string& help, bool cancelWord) {
  invocation.inputOptions.emplace_back(&box, option);
  const InputBox* id = &box;
  return command.add_option_function<std::string>(
      option,
      [&invocation, id, cancelWord](const std::string& text) {
        if (cancelWord && text == "cancel") {
          invocation.inputs[id] = std::nullopt;
        } else {
          invocation.inputs[id] = text;
        }
      },
      help + " (default text: " + std::string(box.defaultText) + ")");
}

}  // namespace qvr::cli
