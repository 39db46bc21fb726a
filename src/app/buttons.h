// The buttons of the main window as plain functions: each chooses its file, asks its
// questions and calls its operations in order, talking to the person only through Dialogs.
#pragma once

#include "app/dialogs.h"
#include "app/session.h"

namespace qvr {

// How a button's work ended.
enum class Outcome {
  Done,       // ran to its end (a No or Cancel answer included)
  Cancelled,  // the open-file dialog was cancelled: nothing done
  Failed,     // a file operation failed and the error box was shown
};

// "Will now rewrite the file. OK?": asked after a whole file was loaded, before anything is
// written; true for Yes.
bool ConfirmRewrite(Dialogs& dialogs);

Outcome ZeroHitsButton(Session& session, Dialogs& dialogs);
Outcome ContractAgeButton(Session& session, Dialogs& dialogs);

}  // namespace qvr
