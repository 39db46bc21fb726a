#include "app/flow.h"

#include "app/input.h"
#include "app/questions.h"
#include "data/file_error.h"
#include "data/paths.h"

namespace qvr {

std::optional<std::string> ChooseFile(Session& session, Dialogs& dialogs, FileType type, std::string_view title) {
  auto path = dialogs.ChooseFile(type, title);
  if (path) session.currentFolder = FolderOfPath(*path);
  return path;
}

Outcome RunWork(Dialogs& dialogs, const std::function<void()>& work) {
  try {
    work();
    return Outcome::Done;
  } catch (const FileError& error) {
    dialogs.ErrorBox(ErrorBoxText(error.text()), error.path());
    return Outcome::Failed;
  }
}

namespace {

std::optional<int32_t> Accepted(Dialogs& dialogs, const InputReading& reading) {
  switch (reading.kind) {
    case InputReading::Kind::Value: return reading.value;
    case InputReading::Kind::Cancelled: dialogs.Message(questions::kCancelled); break;
    case InputReading::Kind::Refused: dialogs.Message(reading.refusal); break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int32_t> AskNumber(Dialogs& dialogs, const InputBox& box) {
  return Accepted(dialogs, ReadInput(box, dialogs.Input(box)));
}

std::optional<int32_t> ReadEditBox(Dialogs& dialogs, const InputBox& box, const std::string& text) {
  return Accepted(dialogs, ReadInput(box, text));
}

bool ConfirmRewrite(Dialogs& dialogs) { return dialogs.Ask(questions::kConfirmRewrite) == Answer::Yes; }

}  // namespace qvr
