// The buttons' dialogs shown with Windows' own boxes: the common open-file dialog, message
// boxes for the questions, messages, errors and refusals, the input box, and the main
// window's progress bar and hint line.
#pragma once

#include <windows.h>

#include <string>

#include "app/dialogs.h"
#include "app/file_memory.h"

namespace qvr::win {

class WinDialogs : public Dialogs {
 public:
  // The boxes belong to `owner` until SetOwner names another window; the hint line tells of a
  // wait for another command. A start file is offered by the first dialog of its kind.
  WinDialogs(HWND owner, HWND progressBar, HWND hintLine, std::string startFolder, std::string startFile = {});

  // The window in front when a button starts, so that a box it opens from the skill window,
  // which stays on top, is not hidden behind it.
  void SetOwner(HWND owner) { owner_ = owner; }
  HWND Owner() const { return owner_; }

  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override;
  Answer Ask(const Question& question) override;
  std::optional<std::string> Input(const InputBox& box) override;
  void Message(const std::string& text) override;
  void ErrorBox(const std::string& text, const std::string& file) override;
  void FileErrorBox(const std::string& text, const std::string& file, const std::string& cause) override;
  void Refuse(const Refusal& refusal) override;
  void Waiting(const std::string& text) override;

  void ShowProgress() override;
  void SetProgressRange(int maximum) override;
  void StepProgress() override;
  void HideProgress() override;

 private:
  HWND owner_;
  HWND progressBar_;
  HWND hintLine_;
  FileMemory memory_;
};

// The shell's folder dialog owned by `owner`, titled `title`, opening in `start`: the folder
// chosen, or nothing when the person cancels it.
std::optional<std::string> ChooseFolder(HWND owner, const std::string& start, std::string_view title);

// The person's Documents folder; empty when the system names none.
std::string DocumentsFolder();

// The type list of the open-file dialog, its entries in the order of FileType.
inline constexpr wchar_t kFileTypes[] = L"ROS-Files\0*.ros\0TMS-Files\0*.tms\0DRS-Files\0*.drs\0";

}  // namespace qvr::win
