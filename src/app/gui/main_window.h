// The main window: the tool bar that switches between the four pages, the pages' push
// buttons, the hint line and the progress bar. Its buttons run the button flows.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "app/button_list.h"
#include "app/gui/skill_window.h"
#include "app/session.h"

class QLabel;
class QProgressBar;
class QStackedWidget;
class QGroupBox;

namespace qvr::gui {

class QtDialogs;


class TMenyForm : public QMainWindow {
 public:
  // `startFolder` is where the open-file dialog opens first, offering `startFile` when it is of
  // the dialog's kind. The buttons talk to the person through `dialogs`, or through the
  // window's own Qt dialogs when it is null.
  explicit TMenyForm(const QString& startFolder = {}, Dialogs* dialogs = nullptr, const QString& startFile = {});
  ~TMenyForm() override;

  void ShowPage(Page page);
  Page CurrentPage() const;
  QGroupBox* PageBox(Page page) const;
  QProgressBar* ProgressBar() const { return progressBar_; }
  TfrmSkillMod* SkillForm() const { return skillWindow_; }
  // The window's own Qt dialogs, which drive its progress bar.
  QtDialogs& OwnDialogs() const { return *ownDialogs_; }
  Session& session() { return session_; }

 protected:
  // Closing the main window ends the program: the skill window goes with it.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolBar();
  void BuildPages();
  void BuildAboutPage(QGroupBox* page);
  // Runs a button's work to its end; the windows take no input meanwhile, and a second
  // press while it runs does nothing.
  void RunButton(const std::function<Outcome()>& work);
  // "Modify Skills": the chosen file goes to the skill window, which then shows.
  void ModifySkills();

  Session session_;
  QLabel* hint_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  TfrmSkillMod* skillWindow_ = nullptr;
  std::unique_ptr<QtDialogs> ownDialogs_;
  Dialogs* dialogs_ = nullptr;
  bool running_ = false;
};

}  // namespace qvr::gui
