// The dialogs of a command-line run: answers come from the options, messages go to standard
// output, error boxes to standard error, open questions to the terminal, and the progress bar
// is drawn on standard error when that is a terminal.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "cli/command_line.h"
#include "cli/invocation.h"

namespace qvr::cli {

// The command line gave the command what it cannot work on (a file that is not there), told
// as the command starts: said on standard error, and the command ends with status 2 before it
// has read or written anything.
class CommandRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A question that the command line left open while there is no terminal to ask it on.
class UnansweredQuestion : public CommandRefused {
 public:
  using CommandRefused::CommandRefused;
};

class TerminalDialogs : public Dialogs {
 public:
  TerminalDialogs(const Invocation& invocation, Console& console);

  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override;
  Answer Ask(const Question& question) override;
  std::optional<std::string> Input(const InputBox& box) override;
  void Message(const std::string& text) override;
  void ErrorBox(const std::string& text, const std::string& file) override;
  void JournalFailed(const std::string& text, const std::string& folder) override;
  void Refuse(const Refusal& refusal) override;
  void Waiting(const std::string& text) override;
  // Says the step was made already on standard error and makes it again, so that a script does
  // what it says whatever ran before it.
  bool MakeAgain(const Repeat& repeat) override;
  void ShowProgress() override;
  void SetProgressRange(int maximum) override;
  void StepProgress() override;
  void HideProgress() override;

  // A line that names the command being run (a script's line and its text): said on standard
  // error once, before the first failure or refusal the command reports, so that the
  // failure's own text stays the last line.
  void SetFailureHeading(std::string heading);
  // Says the heading now, unless it was said already: for a command that fails without a text.
  void ShowFailureHeading();

  // What the command was told to leave undone, in the order it came: an input cancelled, with
  // the text that cancelled it, and each question given the answer that does the least (No, or
  // Cancel where the question has one). "answered No to \"Unsuspend as well?\" (--unsuspend no)"
  const std::vector<std::string>& notices() const { return notices_; }

  // Where the command reads and writes: a command that runs others (qvr season) runs them there.
  Console& console() { return console_; }
  // The command line being run, as it was given.
  const Invocation& invocation() const { return invocation_; }

 private:
  void DrawProgress();
  Answer AskedAnswer(const Question& question);
  std::string AnsweredNotice(const Question& question, Answer answer) const;
  std::string CancelledNotice() const;

  const Invocation& invocation_;
  size_t nextFile_ = 0;
  Console& console_;
  bool progressShown_ = false;
  int progressMaximum_ = 0;
  int progressPosition_ = 0;
  int progressDrawn_ = -1;  // the width last drawn, so the bar is redrawn only when it grows
  std::string heading_;
  const InputBox* lastInput_ = nullptr;  // the box read last, which a cancel is of
  std::vector<std::string> notices_;
};

// Asks on the terminal each question that `invocation` has no answer for, in the order of its
// options, which is the order its flow asks them, and keeps each answer as though its option
// had been given: the work then never waits at a question, so a Ctrl+C at one ends the program
// before any file is locked, read or written. Nothing is asked where the flow would end before
// its work, a box having cancelled it. `heading` (a script's line) is said before the first.
void AskOpenQuestions(Invocation& invocation, Console& console, const std::string& heading = {});

// The line said before a file failure's own text: the file, what the command was doing with it
// and, where what is there now tells it, why it failed: "failed on league.tms while reading the
// team file: it does not exist".
std::string FailedOnText(const Invocation& invocation, const std::string& text, const std::string& file);

// Gives `dialogs` a failure heading when they are a terminal's; other dialogs report failures
// in their own way.
void SetFailureHeading(Dialogs& dialogs, std::string heading);

}  // namespace qvr::cli
