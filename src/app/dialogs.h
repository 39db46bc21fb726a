// Everything a button says to the person or asks of them. The window, the command line and
// the tests each answer these calls in their own way; the button flows are written once.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/repeats.h"
#include "data/paths.h"

namespace qvr {

// The open-file dialog's file types, numbered as in its type list: the kinds of league file.
using FileType = LeagueFileKind;

enum class Answer { Yes, No, Cancel };

// Each question and input box is one constant (app/questions.h), known by its address.
struct Question {
  std::string_view caption;
  std::string_view text;
  bool withCancel;    // Yes/No/Cancel rather than Yes/No
  bool questionIcon;  // only the rewrite confirmation carries one
};

// A box that asks for a number (or an edit box of the skill window), with the rule that
// decides which answers it accepts. The window and the command line both go by the rule.
struct InputBox {
  std::string_view caption;
  std::string_view prompt;
  std::string_view defaultText;
  bool cancelEnds = false;   // Cancel ends the button; otherwise it gives the default text back
  bool zeroCancels = true;   // a value of 0 means the person cancelled
  int32_t minimum = std::numeric_limits<int32_t>::min();  // other values are refused...
  int32_t maximum = std::numeric_limits<int32_t>::max();
  std::string_view refusal = {};  // ...with this message
};

// Why a button will not start on the files chosen. Nothing has been read or written.
struct Refusal {
  enum class Reason {
    WrongKind,        // `file` names another kind of league file than the one the button reads
    SameFile,         // `file` and `other` are one file, and the button needs two
    OutputOverInput,  // the output `file` would replace `other`, a file the button reads
  };
  Reason reason;
  std::string file;
  std::string other;
  FileType found = FileType::Roster;   // WrongKind: the kind its extension names
  FileType wanted = FileType::Roster;  // WrongKind: the kind the button reads
  std::string work = {};  // the work refused, when it is not the one the face runs itself (a preview's)
};

// The sentence that says why, with `who` for the work as the person knows it: a command's
// name, or "this button"; the refusal's own `work` when it names one.
std::string RefusalText(const Refusal& refusal, std::string_view who);

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The open-file dialog preset to `type`; nothing when the person cancels it.
  virtual std::optional<std::string> ChooseFile(FileType type, std::string_view title) = 0;
  virtual Answer Ask(const Question& question) = 0;
  // The text as edited on OK; nothing on Cancel.
  virtual std::optional<std::string> Input(const InputBox& box) = 0;
  // A plain message box with an OK button.
  virtual void Message(const std::string& text) = 0;
  // The error box of a failed file operation; `file` is the file it failed on.
  virtual void ErrorBox(const std::string& text, const std::string& file) = 0;
  // The error box of a button's work that failed on `file`, with `cause`: that file and why,
  // in words that know the files the work was given ("The team file league.tms is missing
  // beside league.ros."). A face that names the file its own way shows the plain box.
  virtual void FileErrorBox(const std::string& text, const std::string& file, const std::string& cause) {
    (void)cause;
    ErrorBox(text, file);
  }
  // The error box of a change that could not start because the league's journal in `folder`
  // cannot be written; nothing was changed. Each face names its own way of going without it.
  virtual void JournalFailed(const std::string& text, const std::string& folder) { ErrorBox(text, folder); }
  // The button does not start on the files chosen, for the reason given.
  virtual void Refuse(const Refusal& refusal) = 0;
  // The step was made already this season on the same files, and making it again changes the
  // league again: true to make it again. The window asks; the command line says so and goes on.
  virtual bool MakeAgain(const Repeat& repeat) {
    const std::string text = RepeatQuestionText(repeat);
    return Ask(Question{"Made already", text, false, false}) == Answer::Yes;
  }
  // Said once when the button has to wait for another program's command on the same league
  // to end, before it waits.
  virtual void Waiting(const std::string& text) = 0;

  // The main window's progress bar.
  virtual void ShowProgress() = 0;
  virtual void SetProgressRange(int maximum) = 0;
  virtual void StepProgress() = 0;
  virtual void HideProgress() = 0;
};

}  // namespace qvr
