// The skill modification window: a tool window kept on top, beside the main window, whose
// three buttons run passes over the file handed to it by the "Modify Skills" button.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "app/button_list.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qvr::gui {

class TfrmSkillMod : public QWidget {
 public:
  explicit TfrmSkillMod(QWidget* owner);

  // The file the passes work on, replaced each time "Modify Skills" chooses one; the window
  // names the roster they change.
  void SetFileName(const std::string& path);
  const std::string& FileName() const { return fileName_; }
  // The tag of the checked skill, 1 to 13.
  int SelectedSkill() const;
  std::string ModifyByText() const;
  std::string MaxValueText() const;
  // What a pass works with: the file and the controls as the person left them.
  SkillWindow State() const;

  // Called with the pass of the button pressed; a button whose pass is not wired is disabled.
  void SetPassRunner(std::function<void(SkillPass)> run) { run_ = std::move(run); }
  QPushButton* PassButton(SkillPass pass) const;

 protected:
  void showEvent(QShowEvent* event) override;
  // An edit box with typing to take back takes Ctrl+Z for that; otherwise Ctrl+Z takes back
  // the window's last pass.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string fileName_;
  QButtonGroup* skills_;
  QLineEdit* txtMod_;
  QLineEdit* txtMax_;
  QPushButton* btnGo_;
  QPushButton* modAll_;
  QPushButton* fix_;
  QLabel* roster_;
  std::function<void(SkillPass)> run_;
};

}  // namespace qvr::gui
