// The command table: every command is one definition, and every definition runs a flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "app/button_list.h"
#include "app/questions.h"
#include "app/quiet_dialogs.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/command_tree.h"
#include "cli/script.h"
#include "cli/terminal_dialogs.h"
#include "cli/tools/docs.h"
#include "fixtures.h"
#include "sample/sample_league.h"

namespace qvr::cli {
namespace {

// Dialogs where the person cancels or refuses everything.
struct CancellingDialogs : QuietDialogs {
  int fileDialogs = 0;
  std::optional<std::string> ChooseFile(FileType, std::string_view) override { return ++fileDialogs, std::nullopt; }
};

TEST(CommandTable, EveryCommandHasOneNameAndRunsAFlow) {
  std::set<std::string_view> names;
  for (const Command& command : AllCommands()) {
    SCOPED_TRACE(std::string(command.name));
    EXPECT_TRUE(names.insert(command.name).second) << "declared twice";
    EXPECT_NE(command.name, "run");
    EXPECT_FALSE(command.help.empty());
    CLI::App app;
    Invocation invocation;
    const Flow flow = command.define(app, invocation);
    ASSERT_TRUE(flow) << "no flow";
    // With nothing chosen the flow must end by itself, without touching any file.
    test::ScratchFolder dir;
    Session session;
    session.currentFolder = dir.path();
    CancellingDialogs dialogs;
    EXPECT_NO_THROW(flow(session, dialogs));
    EXPECT_TRUE(dir.Files().empty());
  }
  EXPECT_TRUE(names.contains("zero-hits"));
  EXPECT_TRUE(names.contains("contract-age"));
}

// The button list is the one place a button is declared: every button has its command, and a
// command without a button is one of the command line's own tools.
TEST(CommandTable, EveryButtonHasACommandAndEveryOtherCommandIsATool) {
  std::set<std::string_view> commands;
  for (const Command& command : AllCommands()) commands.insert(command.name);
  std::set<std::string_view> ofButtons;
  for (const ButtonEntry& button : PushButtons()) {
    SCOPED_TRACE(button.name);
    if (button.role == ButtonRole::Exit) {
      EXPECT_EQ(button.command, nullptr);
      continue;
    }
    ASSERT_NE(button.command, nullptr);
    EXPECT_TRUE(commands.contains(button.command));
    EXPECT_EQ(button.role == ButtonRole::Flow, button.flow != nullptr);
    // A button of the History page does the work of one of qvr's own tools.
    if (!MakesItsCommand(button)) {
      EXPECT_NE(FindTool(button.command), nullptr);
      continue;
    }
    EXPECT_TRUE(ofButtons.insert(button.command).second) << "two buttons share " << button.command;
  }
  std::set<std::string_view> tools;
  for (const std::string_view command : commands) {
    if (!ofButtons.contains(command)) tools.insert(command);
  }
  tools.insert("run");  // run is parsed apart from the table: a script cannot hold it
  std::set<std::string_view> listed;
  for (const ToolEntry& tool : ToolCommands()) EXPECT_TRUE(listed.insert(tool.command).second) << tool.command;
  EXPECT_EQ(tools, listed);
  // Each of the skill window's passes is a subcommand of the command of "Modify Skills".
  for (const Command& command : AllCommands()) {
    if (command.name != FindButton("Button9")->command) continue;
    CLI::App app;
    Invocation invocation;
    command.define(app, invocation);
    for (const SkillPassEntry& pass : SkillPasses())
      EXPECT_NO_THROW(app.get_subcommand(pass.subcommand)) << pass.subcommand;
  }
}

// Dialogs that choose the sample league's file of each kind asked for, answer every question
// with its first button and every box with its default text, and note what was asked.
struct NotingDialogs : CancellingDialogs {
  NotingDialogs(const test::ScratchFolder& dir, size_t files) : dir_(dir), files_(files) {}
  std::vector<FileType> kinds;
  std::set<const void*> asked;
  std::optional<std::string> ChooseFile(FileType type, std::string_view) override {
    kinds.push_back(type);
    // Of two files, the first is another one: a merge needs two.
    if (files_ > 1 && kinds.size() == 1) return dir_ / (std::string("other") + ExtensionOf(type));
    return dir_ / (std::string("league") + ExtensionOf(type));
  }
  Answer Ask(const Question& q) override { return asked.insert(&q), Answer::Yes; }
  std::optional<std::string> Input(const InputBox& box) override {
    return asked.insert(&box), std::string(box.defaultText == "0" ? "2002" : box.defaultText);
  }

 private:
  const test::ScratchFolder& dir_;
  size_t files_;
};

// A button's entry is its one record: the kinds its open-file dialogs choose and every question
// and box its work shows are the ones the entry declares for its command.
TEST(CommandTable, EachButtonsEntryDeclaresTheFilesAndAnswersItsWorkUses) {
  for (const ButtonEntry& entry : PushButtons()) {
    if (entry.role != ButtonRole::Flow) continue;
    SCOPED_TRACE(entry.command);
    test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
    std::filesystem::copy_file(dir / "league.drs", dir / "other.drs");
    std::filesystem::copy_file(dir / "league.ros", dir / "other.ros");
    Session session;
    NotingDialogs dialogs(dir, entry.files.size());
    ASSERT_EQ(entry.flow(session, dialogs), Outcome::Done);
    std::vector<FileType> declared;
    for (const FileArgument& file : entry.files) declared.push_back(file.kind);
    EXPECT_EQ(dialogs.kinds, declared);
    std::set<const void*> answers;
    for (const AnswerEntry& answer : entry.answers) {
      answers.insert(answer.question != nullptr ? static_cast<const void*>(answer.question) : answer.box);
      EXPECT_NE(std::string_view(answer.example), "") << answer.option;
    }
    EXPECT_EQ(dialogs.asked, answers);
    EXPECT_NE(entry.changes, nullptr);
  }
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The command a line of the comparison's list runs: the first word after its setup that is
// no option; nothing for a line of qvr's own options alone.
std::optional<std::string> CommandOfLine(std::string line) {
  if (const auto setup = line.find(" ;; "); setup != std::string::npos) line.erase(0, setup + 4);
  const auto words = SplitWords(line, Quoting::Posix);
  if (!words) return std::nullopt;
  for (const std::string& word : *words) {
    if (!word.starts_with("-")) return word;
  }
  return std::nullopt;
}

// Every list that names qvr's commands is made from the entries of the button list, or held to
// them here. The manual page, the completion and the guide are made when qvr is built; the
// README's lists and the guide the Windows packages ship are kept as the build makes them
// (cmake --build build --target readme); the list the two builds are compared with names only
// commands, and with the lines made from the entries runs each of them.
TEST(CommandLists, EveryListThatNamesCommandsIsMadeFromTheEntriesOrHeldToThem) {
  std::set<std::string> names;
  for (const ButtonEntry& button : PushButtons()) {
    if (button.command != nullptr && MakesItsCommand(button)) names.insert(button.command);
  }
  for (const ToolEntry& tool : ToolCommands()) names.insert(tool.command);
  std::set<std::string> parsed{kRunCommand};
  for (const Command& command : AllCommands()) parsed.insert(std::string(command.name));
  EXPECT_EQ(parsed, names) << "qvr's commands are those of the entries";

  std::string man = docs::QvrManPage("@OPTIONS@\n@COMMANDS@\n");
  for (auto at = man.find("\\-"); at != std::string::npos; at = man.find("\\-", at)) man.replace(at, 2, "-");
  for (auto at = man.find("\\fB"); at != std::string::npos; at = man.find("\\fB", at)) man.erase(at, 3);
  const std::string completion = docs::BashCompletion();
  const std::string guide = docs::UserGuide("@BUTTONS@\n@COMMANDS@\n");
  for (const std::string& name : names) {
    EXPECT_NE(man.find("qvr " + name), std::string::npos) << name << " is not in the manual page";
    EXPECT_NE(completion.find("_qvr_options['" + name + "']"), std::string::npos) << name << ": no completion";
    EXPECT_NE(guide.find("qvr " + name), std::string::npos) << name << " is not in the guide";
  }

  const std::string renew = "not as the button list makes it: cmake --build build --target readme";
  const auto readme = ReadText(QVR_SOURCE_DIR "/README.md");
  const auto guideTemplate = ReadText(QVR_SOURCE_DIR "/packaging/readme.txt.in");
  const auto windowsGuide = ReadText(QVR_SOURCE_DIR "/packaging/windows/readme.txt");
  const auto comparison = ReadText(QVR_SOURCE_DIR "/tests/windows/commands.txt");
  if (!readme || !guideTemplate || !windowsGuide || !comparison) GTEST_SKIP() << "the sources cannot be read from here";
  EXPECT_EQ(docs::FilledReadme(*readme), *readme) << "README.md is " << renew;
  EXPECT_EQ(docs::UserGuide(*guideTemplate), *windowsGuide) << "packaging/windows/readme.txt is " << renew;

  // The list's case of a command that qvr does not know.
  const std::set<std::string> unknownOnPurpose = {"frobnicate"};
  std::set<std::string> compared;
  std::istringstream lines(*comparison);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.starts_with("#")) continue;
    const auto command = CommandOfLine(line);
    if (!command) continue;
    EXPECT_TRUE(names.contains(*command) || unknownOnPurpose.contains(*command))
        << "tests/windows/commands.txt runs no command of qvr: " << line;
    compared.insert(*command);
  }
  std::istringstream examples(docs::ExampleCommands());
  for (std::string line; std::getline(examples, line);) {
    const auto command = CommandOfLine(line);
    ASSERT_TRUE(command) << line;
    compared.insert(*command);
    const auto words = SplitWords(line.substr(line.find(" ;; ") == std::string::npos ? 0 : line.find(" ;; ") + 4),
                                  Quoting::Posix);
    const Parsed example = ParseCommandLine(*words);
    EXPECT_TRUE(example.invocation && example.err.empty()) << line << ": " << example.err;
  }
  for (const std::string& name : names) EXPECT_TRUE(compared.contains(name)) << name << " is not compared";
}

TEST(Refusals, NamesOpenQuestionsWithoutATerminalAndRefusedInputs) {
  Invocation invocation;
  invocation.questions = {{&questions::kChangeAge, "--age"}};
  invocation.inputOptions = {{&questions::kGamesPerSeason, "--games"}, {&questions::kCutoffAge, "--cutoff"}};
  invocation.inputs[&questions::kGamesPerSeason] = "300";
  invocation.inputs[&questions::kCutoffAge] = std::nullopt;  // "cancel" is an answer, not a refusal
  EXPECT_EQ(Refusals(invocation, false),
            "--age is required when there is no terminal to ask on\n"
            "--games: The games per season must be a number from 1 to 255.\n");
  EXPECT_EQ(Refusals(invocation, true), "--games: The games per season must be a number from 1 to 255.\n");
  invocation.inputs[&questions::kGamesPerSeason] = "-2147483649";
  EXPECT_EQ(Refusals(invocation, true), "--games: The number is too large.\n");
  invocation.inputs[&questions::kGamesPerSeason] = "80";
  invocation.answers[&questions::kChangeAge] = Answer::Yes;
  EXPECT_EQ(Refusals(invocation, false), "");
}

TEST(TerminalDialogs, AQuestionNobodyAnsweredIsNeverReadFromPipedInput) {
  Invocation invocation;
  std::ostringstream out, err;
  std::istringstream piped("y\ny\n");
  Console console{out, err, piped, /*inTerminal=*/false, false};
  TerminalDialogs dialogs(invocation, console);
  EXPECT_THROW(dialogs.Ask(questions::kUnsuspend), UnansweredQuestion);
  EXPECT_EQ(piped.tellg(), 0);  // nothing was read
  Console terminal{out, err, piped, /*inTerminal=*/true, false};
  TerminalDialogs asking(invocation, terminal);
  EXPECT_EQ(asking.Ask(questions::kUnsuspend), Answer::Yes);
}

TEST(TerminalDialogs, DrawsTheProgressBarOnlyOnATerminal) {
  for (const bool errTerminal : {false, true}) {
    Invocation invocation;
    std::ostringstream out, err;
    std::istringstream in;
    Console console{out, err, in, false, errTerminal};
    TerminalDialogs dialogs(invocation, console);
    dialogs.ShowProgress();
    dialogs.SetProgressRange(4);
    for (int i = 0; i < 4; ++i) dialogs.StepProgress();
    if (errTerminal) EXPECT_NE(err.str().find("[" + std::string(40, '#') + "]"), std::string::npos);
    else EXPECT_EQ(err.str(), "");
    dialogs.HideProgress();
    EXPECT_EQ(out.str(), "");
  }
}

TEST(RunGuarded, AnUnexpectedFailureIsOneLineAndStatusOne) {
  std::ostringstream err;
  EXPECT_EQ(RunGuarded([]() -> int { throw std::logic_error("bad state"); }, err), 1);
  EXPECT_EQ(err.str(), "qvr: stopped by an unexpected error: bad state\n");
  EXPECT_EQ(RunGuarded([] { return 3; }, err), 3);
}

}  // namespace
}  // namespace qvr::cli
