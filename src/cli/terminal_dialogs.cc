/*
 * Answers the dialogs of a running command from its parsed invocation: chosen files, input texts
 * and question answers come from there, and only a question left open is put to the terminal.
 * Messages go to the console's out stream; prompts, failures, waiting notes and the progress bar
 * go to its err stream, so redirected output holds only the messages. AskOpenQuestions settles
 * open questions ahead of a run by storing the answers in the invocation, where a later Ask finds
 * them. A failure heading set beforehand is printed ahead of the first failure and then dropped.
 * The progress calls share one state that ShowProgress resets, so it comes before the range and
 * the steps.
 */
#include "cli/terminal_dialogs.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "app/file_uses.h"
#include "app/input.h"
#include "app/questions.h"
#include "data/file_error.h"

namespace qvr::cli {

namespace {
// Characters between the brackets of the progress bar; the whole bar takes two more.
constexpr int kBarWidth = 40;
}

TerminalDialogs::TerminalDialogs(const Invocation& invocation, Console& console)
    : invocation_(invocation), console_(console) {}

// Each call takes the next file, so the flow must open its dialogs in the order the files were
// given. Once they run out, nothing is returned, as from a dialog closed without a choice.
std::optional<std::string> TerminalDialogs::ChooseFile(FileType, std::string_view) {
  if (nextFile_ >= invocation_.files.size()) return std::nullopt;
  return invocation_.files[nextFile_++];
}

Answer TerminalDialogs::Ask(const Question& question) {
  const Answer answer = AskedAnswer(question);
  // The answer that does the least, as a closed terminal gives it.
  if (answer == (question.withCancel ? Answer::Cancel : Answer::No)) notices_.push_back(AnsweredNotice(question, answer));
  return answer;
}

// "answered No to \"Unsuspend as well?\" (--unsuspend no)": the question by its caption, and
// the option that stands for the answer, which tells apart two questions of one caption.
std::string TerminalDialogs::AnsweredNotice(const Question& question, Answer answer) const {
  std::string notice = std::string("answered ") + (answer == Answer::No ? "No" : "Cancel") + " to \"" +
                       std::string(question.caption) + "\"";
  // Questions are matched by address, not by caption, so the invocation must refer to the very
  // object the flow asks with.
  const auto option = std::find_if(invocation_.questions.begin(), invocation_.questions.end(),
                                   [&](const auto& q) { return q.first == &question; });
  const auto word = invocation_.answerWords.find({&question, answer});
  if (option != invocation_.questions.end() && word != invocation_.answerWords.end())
    notice += " (" + option->second + " " + word->second + ")";
  return notice;
}

Answer TerminalDialogs::AskedAnswer(const Question& question) {
  // Looked up before the terminal test, so a fully answered command also runs with piped input.
  if (auto it = invocation_.answers.find(&question); it != invocation_.answers.end()) return it->second;
  // Piped input is never taken for an answer: a question nobody answered stops the command.
  if (!console_.inTerminal)
    throw UnansweredQuestion("the question \"" + std::string(question.caption) +
                             "\" has no answer on the command line and there is no terminal to ask on");
  const char* choices = question.withCancel ? " [y]es/[n]o/[c]ancel: " : " [y]es/[n]o: ";
  // Any other reply, an empty line or a "c" where Cancel is not offered among them, brings the
  // question again.
  for (;;) {
    console_.err << question.caption << ": " << question.text << choices << std::flush;
    std::string reply;
    if (!std::getline(console_.in, reply)) {
      // The terminal was closed: take the answer that does the least.
      console_.err << '\n';
      return question.withCancel ? Answer::Cancel : Answer::No;
    }
    if (reply == "y" || reply == "yes" || reply == "Y") return Answer::Yes;
    if (reply == "n" || reply == "no" || reply == "N") return Answer::No;
    if (question.withCancel && (reply == "c" || reply == "cancel" || reply == "C")) return Answer::Cancel;
  }
}

std::optional<std::string> TerminalDialogs::Input(const InputBox& box) {
  // Kept for CancelledNotice, which may run after this call has returned: the box must still exist
  // then.
  lastInput_ = &box;
  return InputText(invocation_, box);
}

void TerminalDialogs::Message(const std::string& text) {
  if (text == questions::kCancelled) notices_.push_back(CancelledNotice());
  console_.out << text << '\n' << std::flush;
}

// "Operation Cancelled", with what cancelled it where that was the box read last: its Cancel,
// or a text that reads as 0.
std::string TerminalDialogs::CancelledNotice() const {
  std::string notice = questions::kCancelled;
  if (lastInput_ == nullptr) return notice;
  const std::optional<std::string> typed = InputText(invocation_, *lastInput_);
  // The last box may have been read well and something else have cancelled the operation; then the
  // plain notice stands.
  if (ReadInput(*lastInput_, typed).kind != InputReading::Kind::Cancelled) return notice;
  const auto option = std::find_if(invocation_.inputOptions.begin(), invocation_.inputOptions.end(),
                                   [&](const auto& o) { return o.first == lastInput_; });
  if (option == invocation_.inputOptions.end()) return notice;
  if (!typed) return notice + ": " + option->second + " was given as cancel";
  // With no entry in `inputs` the text came from the box's default, so the notice must not say
  // that the option was given.
  if (!invocation_.inputs.contains(lastInput_))
    return notice + ": the default text " + *typed + " of " + option->second + " reads as 0";
  return notice + ": the " + option->second + " text " + *typed + " reads as 0";
}

void TerminalDialogs::ErrorBox(const std::string& text, const std::string& file) {
  ShowFailureHeading();
  if (!file.empty()) console_.err << "qvr: " << FailedOnText(invocation_, text, file) << '\n';
  console_.err << text << '\n' << std::flush;
}

void TerminalDialogs::JournalFailed(const std::string& text, const std::string& folder) {
  ShowFailureHeading();
  console_.err << "qvr: the change was not made: the league's journal in " << folder
               << " cannot be written, so the files it would replace could not be kept. With --no-journal the "
                  "command changes the league without keeping them.\n"
               << text << '\n'
               << std::flush;
}

void TerminalDialogs::Refuse(const Refusal& refusal) {
  ShowFailureHeading();
  console_.err << "qvr: " << RefusalText(refusal, invocation_.command) << '\n' << std::flush;
}

void TerminalDialogs::Waiting(const std::string& text) { console_.err << "qvr: " << text << '\n' << std::flush; }

// Nobody is asked: the repeat is announced and always goes ahead.
bool TerminalDialogs::MakeAgain(const Repeat& repeat) {
  console_.err << "qvr: " << RepeatNoticeText(repeat) << '\n' << std::flush;
  return true;
}

void TerminalDialogs::ShowProgress() {
  // Without a terminal on standard error nothing is drawn, which keeps carriage returns out of a
  // log file.
  progressShown_ = console_.errTerminal;
  progressMaximum_ = 0;
  progressPosition_ = 0;
  // No real width is -1, so even an empty bar of width 0 gets drawn the first time.
  progressDrawn_ = -1;
}

void TerminalDialogs::SetProgressRange(int maximum) {
  progressMaximum_ = maximum;
  progressPosition_ = 0;
  DrawProgress();
}

void TerminalDialogs::StepProgress() {
  ++progressPosition_;
  DrawProgress();
}

void TerminalDialogs::HideProgress() {
  // Overwrites the bar and its two brackets with blanks, then returns to the line's start for the
  // next text.
  if (progressShown_ && progressDrawn_ >= 0) console_.err << '\r' << std::string(kBarWidth + 2, ' ') << '\r' << std::flush;
  progressShown_ = false;
}

void TerminalDialogs::DrawProgress() {
  if (!progressShown_) return;
  // Position 50 of 200 gives 40 * 50 / 200 = 10 marks. Steps past the maximum are capped, since a
  // width above 40 would make the count of blanks below negative; a maximum of 0 shows an empty
  // bar rather than dividing by it.
  const int width = progressMaximum_ > 0 ? kBarWidth * std::min(progressPosition_, progressMaximum_) / progressMaximum_ : 0;
  // Of 200 steps only every fifth changes the width, and only those write to the terminal.
  if (width == progressDrawn_) return;
  progressDrawn_ = width;
  console_.err << '\r' << '[' << std::string(width, '#') << std::string(kBarWidth - width, ' ') << ']' << std::flush;
}

}  // namespace qvr::cli

namespace qvr::cli {

void TerminalDialogs::SetFailureHeading(std::string heading) { heading_ = std::move(heading); }

void TerminalDialogs::ShowFailureHeading() {
  if (heading_.empty()) return;
  console_.err << "qvr: " << heading_ << '\n' << std::flush;
  // Cleared so that a second failure does not repeat it.
  heading_.clear();
}

void AskOpenQuestions(Invocation& invocation, Console& console, const std::string& heading) {
  if (invocation.askFirst) return invocation.askFirst(console);
  // The plan is nothing only where a box ended the flow before its work, and so before its questions.
  if (invocation.plan && !invocation.plan(invocation)) return;
  TerminalDialogs dialogs(invocation, console);
  // An empty heading counts as already said; otherwise it waits for the first question that is
  // really open.
  bool headed = heading.empty();
  for (const auto& [question, option] : invocation.questions) {
    if (invocation.answers.contains(question)) continue;
    if (!headed) console.err << "qvr: " << heading << '\n';
    headed = true;
    // Stored at once, so a question listed twice is asked once. Ask throws UnansweredQuestion when
    // there is no terminal.
    invocation.answers[question] = dialogs.Ask(*question);
  }
}

std::string FailedOnText(const Invocation& invocation, const std::string& text, const std::string& file) {
  std::string said = "failed on " + file;
  const std::optional<FilePlan> plan = invocation.plan ? invocation.plan(invocation) : std::nullopt;
  // Stays false without a plan or a chosen file, so the cause is then sought without assuming the
  // file was only read.
  bool onlyRead = false;
  if (plan && !invocation.files.empty()) {
    const FileUse use = UseOf(*plan, invocation.files[0], file);
    if (!use.words.empty()) said += " " + use.words;
    onlyRead = use.kind == FileUse::Kind::Read;
  }
  if (const std::string cause = FailureCause(text, file, onlyRead); !cause.empty()) said += ": " + cause;
  return said;
}

void SetFailureHeading(Dialogs& dialogs, std::string heading) {
  // Other kinds of dialogs have no such heading and are left as they are.
  if (auto* terminal = dynamic_cast<TerminalDialogs*>(&dialogs)) terminal->SetFailureHeading(std::move(heading));
}

}  // namespace qvr::cli
