/*
 * Declares qvr's commands on the CLI11 parser and binds what they are given to an Invocation. A
 * command's define function runs while the tree is built: it reserves slots for files and
 * registers questions and boxes, and the parse later fills these through callbacks that hold the
 * Invocation by reference. The Invocation must therefore stay at one address until the parse is
 * over. Marks hung on options as validators carry file kinds and offered words to the manual page
 * and the completion without changing what an option accepts.
 */
#include "cli/command.h"

#include <algorithm>

#include "data/paths.h"

namespace qvr::cli {

// The groups only supply definitions; order, help and changes come from the button list, matched
// by name.
std::vector<Command> ToolCommandsOfTheList() {
  std::vector<ToolDefinition> definitions;
  for (auto group : {ExamineTools, JournalTools, SampleTools, SiteTools, ArchiveTools, SeasonTools}) {
    for (ToolDefinition& definition : group()) definitions.push_back(std::move(definition));
  }
  std::vector<Command> commands;
  for (const ToolEntry& tool : ToolCommands()) {
    const auto definition = std::find_if(definitions.begin(), definitions.end(),
                                         [&](const ToolDefinition& d) { return d.name == tool.command; });
    // An entry that no group defines yields no command here; `run` is declared apart, by
    // DeclareTree.
    if (definition == definitions.end()) continue;
    // The closure outlives this loop but keeps only a pointer, so the button list's entries must
    // outlive the commands. The define function is copied, as `definitions` ends with this call.
    const ToolEntry* entry = &tool;
    commands.push_back({tool.command, tool.help,
                        [entry, define = definition->define](CLI::App& command, Invocation& invocation) {
                          // Files come first so that the entry's files take the lowest slots,
                          // ahead of any that the tool's own define adds.
                          AddFiles(command, invocation, entry->files);
                          return define(command, invocation);
                        },
                        tool.changes});
  }
  return commands;
}

std::vector<Command> AllCommands() {
  std::vector<Command> all = ButtonCommands();
  for (Command& command : ToolCommandsOfTheList()) all.push_back(std::move(command));
  return all;
}

CLI::Option* AddFile(CLI::App& command, Invocation& invocation, const std::string& name, const std::string& help) {
  // The slot's index is captured, not a reference to it: a later file grows the list and may move
  // its elements.
  const size_t index = invocation.files.size();
  invocation.files.emplace_back();
  return command.add_option_function<std::string>(
                    name, [&invocation, index](const std::string& path) { invocation.files[index] = path; }, help)
      ->required();
}

std::string UnknownKindText(const std::string& path) {
  return "cannot tell what kind of league file " + path +
         " is: its name must end in .ros (roster), .drs (database) or .tms (team file), in any case";
}

namespace {

// A file given as the value of its option. Left out, it is found once the command line has been
// read, from the files given before it; where none can be, the command line is refused.
void AddFileOption(CLI::App& command, Invocation& invocation, const FileArgument& file) {
  const size_t index = invocation.files.size();
  invocation.files.emplace_back();
  CLI::Option* option =
      command
          .add_option_function<std::string>(
              file.option, [&invocation, index](const std::string& path) { invocation.files[index] = path; },
              file.help)
          ->type_name(file.name);
  // The + 1 steps past the extension's dot, since marks hold "ros" and not ".ros".
  NamesFile(option, file.anyKind ? std::vector<std::string>{} : std::vector<std::string>{ExtensionOf(file.kind) + 1});
  if (file.byDefault == nullptr) {
    option->required();
    return;
  }
  const FileFinder find = file.byDefault;
  const std::string said = std::string(file.option) + " " + file.name;
  // Runs after the options have been read, so `count()` tells whether the person gave this one.
  // The finder sees only the slots before its own: for index 2, files 0 and 1. A command holds one
  // such callback, so setting another would replace this search.
  command.callback([&invocation, option, index, find, said] {
    if (option->count() > 0) return;
    const FoundFile found = find({invocation.files.begin(), invocation.files.begin() + static_cast<long>(index)});
    if (found.path.empty()) throw CLI::ValidationError(found.problem + "; name the one meant with " + said);
    invocation.files[index] = found.path;
  });
}

}  // namespace

void AddFiles(CLI::App& command, Invocation& invocation, std::span<const FileArgument> files) {
  for (const FileArgument& file : files) {
    if (file.option != nullptr) {
      AddFileOption(command, invocation, file);
      continue;
    }
    CLI::Option* option = AddFile(command, invocation, file.name, file.help);
    if (!file.anyKind) continue;
    // An empty string from a CLI11 validator accepts the value; any other text is the reason for
    // refusal.
    option->check(CLI::Validator(
        [](std::string& path) { return KindOfName(path) ? std::string() : UnknownKindText(path); },
        "LEAGUE-FILE"));
  }
}

namespace {

// The prefixes tell the two marks apart, and from the names of an option's other validators.
constexpr std::string_view kFileKinds = "file:";
constexpr std::string_view kWords = "words:";

// A check that lets every value through and has no description, so that --help shows nothing
// of it: it only carries its name to the manual page and the completion.
CLI::Option* Mark(CLI::Option* option, const std::string& name) {
  CLI::Validator mark([](std::string&) { return std::string(); }, "");
  mark.name(name);
  return option->check(mark);
}

std::optional<std::string> MarkOf(CLI::Option& option, std::string_view kind) {
  // CLI11 gives no count of validators; asking past the last one throws, which ends the search.
  for (int index = 0;; ++index) {
    const CLI::Validator* validator = nullptr;
    try {
      validator = option.get_validator(index);
    } catch (const CLI::OptionNotFound&) {
      return std::nullopt;
    }
    if (validator->get_name().starts_with(kind)) return validator->get_name().substr(kind.size());
  }
}

std::string Joined(const std::vector<std::string>& words, char between) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : std::string(1, between)) + word;
  return joined;
}

}  // namespace

CLI::Option* NamesFile(CLI::Option* option, const std::vector<std::string>& extensions) {
  return Mark(option, std::string(kFileKinds) + (extensions.empty() ? "any" : Joined(extensions, '|')));
}

std::optional<std::string> KindsOfFile(CLI::Option& option) { return MarkOf(option, kFileKinds); }

// Words are joined by spaces and split at them again, so a word containing a space would come back
// as two.
CLI::Option* OffersWords(CLI::Option* option, const std::vector<std::string>& words) {
  return Mark(option, std::string(kWords) + Joined(words, ' '));
}

std::vector<std::string> WordsOffered(CLI::Option& option) {
  std::vector<std::string> words;
  std::string word;
  // The added space closes the last word: "a b " gives "a" and "b". An option without a mark
  // leaves only that space, hence an empty list.
  for (const char c : MarkOf(option, kWords).value_or("") + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

CLI::Option* AddQuestion(CLI::App& command, Invocation& invocation, const std::string& option,
                         const Question& question, const Choices& choices, const std::string& help) {
  std::vector<std::string> words;
  for (const auto& [word, answer] : choices) words.push_back(word);
  // The question's address is its key, here and when Refusals looks for an answer, so the same
  // object must be used throughout.
  invocation.questions.emplace_back(&question, option);
  const Question* id = &question;
  for (const auto& [word, answer] : choices) invocation.answerWords.emplace(std::pair(id, answer), word);
  // CLI11 runs the membership check before the callback, so `choices.at` meets only known words.
  // The choices are copied because the callback runs later, at the parse.
  return command
      .add_option_function<std::string>(
          option, [&invocation, id, choices](const std::string& word) { invocation.answers[id] = choices.at(word); },
          help)
      ->check(CLI::IsMember(words));
}

CLI::Option* AddInput(CLI::App& command, Invocation& invocation, const std::string& option, const InputBox& box,
                      const std::string& help, bool cancelWord, bool required) {
  invocation.inputOptions.emplace_back(&box, option);
  const InputBox* id = &box;
  // A box whose option must be given is never answered with its default text.
  CLI::Option* added = command.add_option_function<std::string>(
      option,
      [&invocation, id, cancelWord](const std::string& text) {
        // Cancel is stored as an entry holding nullopt, which InputText returns as it is; no entry
        // at all means the default text. Without `cancelWord`, "cancel" is ordinary text.
        if (cancelWord && text == "cancel") {
          invocation.inputs[id] = std::nullopt;
        } else {
          invocation.inputs[id] = text;
        }
      },
      required ? help : help + " (default text: " + std::string(box.defaultText) + ")");
  return required ? added->required() : added;
}

}  // namespace qvr::cli
