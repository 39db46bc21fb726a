// The main window: the tool bar that switches between the pages, the pages' push buttons,
// the History page's list of changes, the Season page's steps of the year, the hint line and the progress bar. What the
// person does goes to the controller, which the window shows the answers of.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/button_list.h"
#include "app/controller.h"
#include "app/session.h"
#include "gui/skill_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTreeWidget;
class QProgressBar;
class QStackedWidget;

namespace qvr::gui {

class InputBlocker;
class QtDialogs;

class TMenyForm : public QMainWindow, private WindowFace {
 public:
  // `startFolder` is where the open-file dialog opens first, offering `startFile` when it is of
  // the dialog's kind, and the league the History page shows until a file is chosen. The
  // buttons talk to the person through `dialogs`, or through the window's own Qt dialogs when
  // it is null. Without a start folder the window starts on the league it worked on last, as
  // its settings keep it, and its open-file dialog there, or in the Documents folder.
  explicit TMenyForm(const QString& startFolder = {}, Dialogs* dialogs = nullptr, const QString& startFile = {});
  ~TMenyForm() override;

  void ShowPage(Page page);
  Page CurrentPage() const;
  QGroupBox* PageBox(Page page) const;
  QProgressBar* ProgressBar() const { return progressBar_; }
  QTreeWidget* HistoryList() const { return history_; }
  QTreeWidget* SeasonList() const { return season_; }
  QLabel* SeasonLeague() const { return seasonLeague_; }
  QComboBox* LeagueBox() const { return league_; }
  TfrmSkillMod* SkillForm() const { return skillWindow_; }
  // The window's own Qt dialogs, which drive its progress bar.
  QtDialogs& OwnDialogs() const { return *ownDialogs_; }
  Controller& controller() { return *controller_; }
  Session& session() { return controller_->session(); }

 protected:
  // Closing the main window ends the program: the skill window goes with it.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolBar();
  void BuildPages();
  void BuildAboutPage(QGroupBox* page);
  void BuildHistoryPage(QGroupBox* page);
  void BuildSeasonPage(QGroupBox* page);

  // What the controller asks of the window.
  void BlockInput(bool blocked) override;
  void ShowHint(const std::string& text) override;
  void ShowSkillWindow(const std::string& file) override;
  void ShowHistory() override;
  void ShowText(const std::string& title, const std::string& text) override;
  void Close() override;
  void KeepLeagues(const std::vector<std::string>& leagues) override;
  ProgramResult RunQvr(const std::vector<std::string>& args) override;
  std::optional<std::string> EditText(const std::string& title, const std::string& text) override;
  void ShowSeason() override;

  void ChooseLeagueFolder();
  // The History list's columns as wide as their texts, the last out to the list's right edge.
  void FitHistoryColumns();
  void PlaceSkillWindow();

  QLabel* hint_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QComboBox* league_ = nullptr;
  QTreeWidget* history_ = nullptr;
  bool fillingHistory_ = false;  // while ShowHistory fills history_, its choices are not the person's
  bool fillingSeason_ = false;   // the same for ShowSeason and season_
  QCheckBox* keepJournal_ = nullptr;
  QLabel* seasonLeague_ = nullptr;
  QTreeWidget* season_ = nullptr;
  std::string seasonShown_;  // the league the Season page was drawn for last
  TfrmSkillMod* skillWindow_ = nullptr;
  std::unique_ptr<QtDialogs> ownDialogs_;
  std::unique_ptr<Controller> controller_;
  std::unique_ptr<InputBlocker> blocker_;
};

}  // namespace qvr::gui
