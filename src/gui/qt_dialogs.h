// The buttons' dialogs shown with Qt: the window's one open-file dialog, the question,
// message, error and input boxes, and the main window's progress bar.
#pragma once

#include <QString>

#include "app/button_list.h"
#include "app/dialogs.h"
#include "app/file_memory.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace qvr::gui {


class QtDialogs : public Dialogs {
 public:
  // `window` owns the boxes; `startFolder` is where the open-file dialog opens first, and
  // `startFile` is offered by the first dialog of its kind; the hint line tells of a wait for
  // another command.
  QtDialogs(QWidget* window, QProgressBar* progressBar, QLabel* hintLine, const QString& startFolder,
            const QString& startFile = {});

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
  QWidget* Front() const;

  QWidget* window_;
  QProgressBar* progressBar_;
  QLabel* hintLine_;
  FileMemory memory_;
};

}  // namespace qvr::gui
