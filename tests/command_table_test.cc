// The command table: every command is one definition, and every definition runs a flow.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/questions.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/terminal_dialogs.h"
#include "fixtures.h"

namespace qvr::cli {
namespace {

// Dialogs where the person cancels or refuses everything.
struct CancellingDialogs : Dialogs {
  int fileDialogs = 0;
  std::optional<std::string> ChooseFile(FileType, std::string_view) override { return ++fileDialogs, std::nullopt; }
  Answer Ask(const Question& q) override { return q.withCancel ? Answer::Cancel : Answer::No; }
  std::optional<std::string> Input(const InputBox&) override { return std::nullopt; }
  void Message(const std::string&) override {}
  void ErrorBox(const std::string&, const std::string&) override {}
  void Refuse(const Refusal&) override {}
  void Waiting(const std::string&) override {}
  void ShowProgress() override {}
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  void HideProgress() override {}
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
    // Every answer a definition declares is one the check before running knows.
    for (const auto& [id, option] : invocation.inputOptions) EXPECT_EQ(questions::InputBoxOf(id).id, id);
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

TEST(Refusals, NamesOpenQuestionsWithoutATerminalAndRefusedInputs) {
  Invocation invocation;
  invocation.questions = {{QuestionId::ChangeAge, "--age"}};
  invocation.inputOptions = {{InputId::GamesPerSeason, "--games"}, {InputId::CutoffAge, "--cutoff"}};
  invocation.inputs[InputId::GamesPerSeason] = "300";
  invocation.inputs[InputId::CutoffAge] = std::nullopt;  // "cancel" is an answer, not a refusal
  EXPECT_EQ(Refusals(invocation, false),
            "--age is required when there is no terminal to ask on\n"
            "--games: The games per season must be a number from 1 to 255.\n");
  EXPECT_EQ(Refusals(invocation, true), "--games: The games per season must be a number from 1 to 255.\n");
  invocation.inputs[InputId::GamesPerSeason] = "-2147483649";
  EXPECT_EQ(Refusals(invocation, true), "--games: The number is too large.\n");
  invocation.inputs[InputId::GamesPerSeason] = "80";
  invocation.answers[QuestionId::ChangeAge] = Answer::Yes;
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
