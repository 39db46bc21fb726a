#include "app/controller.h"

#include <exception>
#include <stdexcept>

#include "app/buttons.h"
#include "data/file_error.h"

namespace qvr {

Controller::Controller(WindowFace& face, Dialogs& dialogs, const std::string& startFolder)
    : face_(face), dialogs_(dialogs) {
  if (!startFolder.empty()) session_.currentFolder = startFolder;
  // The window names the button it ran and the file chosen in the journal, not a command line.
  session_.doingNamesFiles = false;
}

std::string HintAfter(const std::vector<ChangeLine>& changes) {
  if (changes.empty()) return kHintText;
  std::string text;
  for (const ChangeLine& line : changes) text += (text.empty() ? "" : "; ") + line.file + ": " + line.summary;
  if (changes.front().entry == 0) return text;
  if (changes.front().undone) return "Taken back: " + text;
  return text + " -- " + kUndoKeys;
}

void Controller::Run(const std::string& doing, const std::function<Outcome()>& work) {
  if (running_) return;
  running_ = true;
  face_.BlockInput(true);
  session_.doing = doing;
  session_.changes.clear();
  try {
    work();
  } catch (const std::exception& error) {
    // A fault of the program, not of the league's files: say so and keep the window.
    dialogs_.ErrorBox(std::string("The work stopped on an unexpected error: ") + error.what(), {});
  }
  face_.BlockInput(false);
  hint_ = HintAfter(session_.changes);
  // The page shows the newest change chosen once there is a new one.
  if (!session_.changes.empty()) chosen_ = 0;
  running_ = false;
  face_.ShowHint(hint_);
  face_.ShowHistory();
}

void Controller::Press(const ButtonEntry& entry) {
  switch (entry.role) {
    case ButtonRole::Flow:
      Run(CaptionText(entry), [&] { return entry.flow(session_, dialogs_); });
      return;
    case ButtonRole::SkillWindow:
      Run(CaptionText(entry), [&] {
        SkillWindow state;
        const Outcome outcome = ModifySkillsButton(session_, dialogs_, state);
        if (outcome == Outcome::Done) face_.ShowSkillWindow(state.FileName);
        return outcome;
      });
      return;
    case ButtonRole::Exit:
      face_.Close();
      return;
    case ButtonRole::Undo:
      Undo();
      return;
    case ButtonRole::WhatChanged:
      ShowWhatChanged();
      return;
  }
}

void Controller::PressSkillPass(SkillPass pass, const SkillWindow& state) {
  const SkillPassEntry& entry = SkillPassOf(pass);
  Run(std::string("Modify Skills, ") + entry.caption, [&] { return entry.flow(session_, dialogs_, state); });
}

void Controller::Undo() {
  Run("Undo", [&] {
    return UndoFlow(session_, dialogs_, UndoRequest{.folder = session_.currentFolder, .ask = true});
  });
}

std::vector<HistoryRow> Controller::HistoryRows() const {
  std::vector<HistoryRow> rows;
  try {
    rows = HistoryOf(session_.currentFolder);
  } catch (const FileError&) {
    // A journal that cannot be read lists nothing; "What changed" says why.
  }
  return {rows.rbegin(), rows.rend()};
}

void Controller::ShowWhatChanged() {
  if (chosen_ == 0) {
    dialogs_.Message("Choose a change in the list first.");
    return;
  }
  try {
    face_.ShowText(std::string(kWhatChangedTitle) + ": change " + std::to_string(chosen_),
                   WhatChanged(session_.currentFolder, chosen_));
  } catch (const FileError& error) {
    dialogs_.ErrorBox(ErrorBoxText(error.text()), error.path());
  } catch (const std::out_of_range&) {
    dialogs_.Message("The journal holds no change " + std::to_string(chosen_) + " any more.");
    face_.ShowHistory();
  }
}

}  // namespace qvr
