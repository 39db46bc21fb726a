// One qvr command is one definition: its name, its help, and a function that declares its
// arguments, each bound to the answer it stands for, and returns the flow that runs it.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/button_list.h"
#include "cli/invocation.h"

namespace qvr::cli {

struct Command {
  std::string_view name;
  std::string_view help;
  std::function<Flow(CLI::App& command, Invocation& invocation)> define;
  // What the command changes and where its outputs go, for its help and manual page; empty
  // where the command sets its own footer or changes nothing.
  std::string_view changes = {};
};

// The options and the flow of one of qvr's own tools, for the tool entry of the button list that
// has its name: the entry gives its help, its note and its league files.
struct ToolDefinition {
  std::string_view name;
  std::function<Flow(CLI::App& command, Invocation& invocation)> define;
};

// The buttons' commands, made from the button list.
std::vector<Command> ButtonCommands();
// The definitions of the tools, by group.
std::vector<ToolDefinition> ExamineTools();
std::vector<ToolDefinition> JournalTools();
std::vector<ToolDefinition> SampleTools();
std::vector<ToolDefinition> SiteTools();
std::vector<ToolDefinition> ArchiveTools();
std::vector<ToolDefinition> SeasonTools();
// Every tool of the button list but `run` (parsed apart), each with its definition, in the
// order of the list.
std::vector<Command> ToolCommandsOfTheList();
// Every command, in the order `qvr --help` lists them: the buttons' commands, then the tools.
std::vector<Command> AllCommands();

// Word -> answer, for the options that answer a question.
using Choices = std::map<std::string, Answer>;

// The next open-file dialog's choice, as a positional argument.
CLI::Option* AddFile(CLI::App& command, Invocation& invocation, const std::string& name = "FILE",
                     const std::string& help = "the league file to work on, as chosen in the open-file dialog");
// The choices of an entry's open-file dialogs, in order; a file of any kind must have an
// extension that says which kind of league file it is. A file that the entry gives an option is
// that option's value; one it finds by default when the option is left out is found in the
// command's callback, which the command then leaves to it.
void AddFiles(CLI::App& command, Invocation& invocation, std::span<const FileArgument> files);
// Why `path` is refused where any kind of league file will do.
std::string UnknownKindText(const std::string& path);

// `option` takes a file of the kinds `extensions` names ("ros", "drs"; none: any kind). Said
// only to the manual page and the completion, which read it back with KindsOfFile: the option
// accepts every value as before, and its --help is unchanged.
CLI::Option* NamesFile(CLI::Option* option, const std::vector<std::string>& extensions = {});
// The kinds NamesFile gave `option`, as "ros|drs" ("any": any kind); nullopt for an option
// that takes no file.
std::optional<std::string> KindsOfFile(CLI::Option& option);

// `option` accepts more words than a list of choices says, such as a skill's number or name;
// `words` are the ones the completion offers. Read back, as NamesFile's kinds, by WordsOffered.
CLI::Option* OffersWords(CLI::Option* option, const std::vector<std::string>& words);
std::vector<std::string> WordsOffered(CLI::Option& option);

// `option` answers `question` with one of the words of `choices`; left out, the question is
// asked on a terminal, and without one the command line is refused.
CLI::Option* AddQuestion(CLI::App& command, Invocation& invocation, const std::string& option,
                         const Question& question, const Choices& choices, const std::string& help);

// `option` is the text typed into `box`. With `cancelWord`, the word "cancel" stands for the
// box's Cancel button. Left out, the box is answered with its default text (OK unchanged), or,
// when it is `required`, the command line is refused.
CLI::Option* AddInput(CLI::App& command, Invocation& invocation, const std::string& option, const InputBox& box,
                      const std::string& help, bool cancelWord = false, bool required = false);

}  // namespace qvr::cli
