#include "app/buttons.h"

#include <functional>
#include <optional>

#include "app/questions.h"
#include "data/file_error.h"
#include "ops/adjustments.h"

namespace qvr {

namespace {

// The common start of a button: the open-file dialog, whose choice also makes the chosen
// file's folder the place for outputs named without a folder.
std::optional<std::string> ChooseFile(Session& session, Dialogs& dialogs, FileType type,
                                      std::string_view title = {}) {
  auto path = dialogs.ChooseFile(type, title);
  if (path) session.currentFolder = FolderOfPath(*path);
  return path;
}

// Runs a button's work; a failing file operation ends all of it with the error box.
Outcome Run(Dialogs& dialogs, const std::function<void()>& work) {
  try {
    work();
    return Outcome::Done;
  } catch (const FileError& error) {
    dialogs.ErrorBox(ErrorBoxText(error.text()), error.path());
    return Outcome::Failed;
  }
}

}  // namespace

bool ConfirmRewrite(Dialogs& dialogs) { return dialogs.Ask(questions::kConfirmRewrite) == Answer::Yes; }

Outcome ZeroHitsButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return Run(dialogs, [&] { ZeroHits(*path); });
}

Outcome ContractAgeButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  return Run(dialogs, [&] {
    const Answer age = dialogs.Ask(questions::kChangeAge);
    if (age != Answer::Cancel) ChangeAge(*path, age == Answer::Yes);
    const Answer contract = dialogs.Ask(questions::kChangeContract);
    if (contract != Answer::Cancel) ChangeContract(*path, contract == Answer::Yes);
  });
}

}  // namespace qvr
