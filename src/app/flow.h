// The pieces every button flow is made of: choosing the file, running the work so that a file
// failure ends it with the error box, asking for a number, and the rewrite confirmation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "app/session.h"

namespace qvr {

// How a button's work ended.
enum class Outcome {
  Done,       // ran to its end (a No or Cancel answer, or a refused number, included)
  Cancelled,  // the open-file dialog was cancelled: nothing done
  Failed,     // a file operation failed and the error box was shown
};

// The common start of a button: the open-file dialog preset to `type`. Choosing a file makes
// its folder the place for outputs named without a folder.
std::optional<std::string> ChooseFile(Session& session, Dialogs& dialogs, FileType type,
                                      std::string_view title = {});

// Runs a button's work; a failing file operation ends all of it with the error box.
Outcome RunWork(Dialogs& dialogs, const std::function<void()>& work);

// Shows `box` and reads the number typed. A cancelled box shows "Operation Cancelled", a
// refused answer its message; both give nothing and the button ends.
std::optional<int32_t> AskNumber(Dialogs& dialogs, const InputBox& box);

// Reads a number from the text of an edit box (the skill window's); a refused text shows its
// message and gives nothing.
std::optional<int32_t> ReadEditBox(Dialogs& dialogs, const InputBox& box, const std::string& text);

// "Will now rewrite the file. OK?": asked after a whole file was loaded, before anything is
// written; true for Yes.
bool ConfirmRewrite(Dialogs& dialogs);

// Shows the progress bar for as long as it lives, and hides it again however the work ends.
class ProgressShown {
 public:
  explicit ProgressShown(Dialogs& dialogs) : dialogs_(dialogs) { dialogs_.ShowProgress(); }
  ~ProgressShown() { dialogs_.HideProgress(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  Dialogs& dialogs_;
};

}  // namespace qvr
