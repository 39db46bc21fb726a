// The main window on Windows' own controls: the tool bar, the five pages, the hint line and the
// progress bar. What the person does goes to the controller; the window shows its answers.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "app/button_list.h"
#include "app/controller.h"
#include "app/session.h"
#include "win/controls.h"
#include "win/history_page.h"
#include "win/skill_window.h"
#include "win/win_dialogs.h"
#include "win/window_look.h"

namespace qvr::win {

class TMenyForm : private WindowFace {
 public:
  // The open-file dialog opens first in `startFolder`, offering `startFile` when it is of the
  // dialog's kind; the History page and Ctrl+Z work on the league there until a file is chosen
  // elsewhere. The buttons talk to the person through `dialogs`, or through the window's own
  // boxes when it is null. With `endsProgram`, closing the window ends the message loop.
  explicit TMenyForm(const std::string& startFolder = {}, const std::string& startFile = {},
                     Dialogs* dialogs = nullptr, bool endsProgram = false);
  ~TMenyForm() override;
  TMenyForm(const TMenyForm&) = delete;
  TMenyForm& operator=(const TMenyForm&) = delete;

  HWND Handle() const { return window_; }
  // A control by its designer name: the tool bar, the pages, their buttons, labels and lists.
  HWND Control(std::string_view name) const { return controls_.Find(name); }
  HWND ToolBar() const { return toolBar_; }
  HWND Tooltip() const { return tooltip_; }
  HWND ProgressBar() const { return progressBar_; }
  HWND HistoryList() const { return history_->List(); }
  HWND PageBox(Page page) const;
  TfrmSkillMod& SkillForm() const { return *skillWindow_; }
  // The window's own boxes, which drive its progress bar and hint line.
  WinDialogs& OwnDialogs() const { return *ownDialogs_; }
  Controller& controller() { return *controller_; }
  Session& session() { return controller_->session(); }

  void ShowPage(Page page);
  Page CurrentPage() const;
  bool Running() const { return controller_->Running(); }

  // The keys the windows handle before a message is dispatched: Ctrl+1 to Ctrl+5 for the
  // pages, Ctrl+Z, Tab, Enter, Space and the arrows among the controls. True when `message`
  // was taken.
  bool TakeKeys(MSG& message);
  // The message loop, until the window ends the program; its status.
  int RunMessageLoop();

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildToolBar();
  void BuildPages();
  void BuildAboutPage(HWND page);
  void MakeKeys();
  LRESULT Colour(HDC dc, HWND control);
  bool Notified(const NMHDR& header, LPARAM lParam);
  void Rescale(int dpi, const RECT* suggested);
  void KeepOnScreen();
  SIZE ToolButtonSize(int dpi) const;
  void Pressed(int id);
  // A press forwarded to the controller, its boxes owned by `front`.
  void Forward(HWND front, const std::function<void()>& press);
  void PressWhatChanged();
  void ChooseLeagueFolder();
  // The hint line's text on as many lines as it needs, its last where a one-line hint stands.
  void FitHint();

  // What the controller asks of the window.
  void BlockInput(bool blocked) override;
  void ShowHint(const std::string& text) override;
  void ShowSkillWindow(const std::string& file) override;
  void ShowHistory() override;
  void ShowText(const std::string& title, const std::string& text) override;
  void Close() override;
  void KeepLeagues(const std::vector<std::string>& leagues) override;

  HWND window_ = nullptr;
  HWND toolBar_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND hint_ = nullptr;
  HWND progressBar_ = nullptr;
  static constexpr size_t kPageCount = 5;
  HWND pages_[kPageCount] = {};
  HWND lastFocus_ = nullptr;  // where the keyboard was when the window was left
  HACCEL keys_ = nullptr;
  HACCEL skillKeys_ = nullptr;  // the skill window's Ctrl+Z
  int dpi_ = 96;                // the scale the controls are laid out at
  HBRUSH white_ = nullptr;
  Controls controls_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<HistoryPage> history_;
  std::unique_ptr<TfrmSkillMod> skillWindow_;
  std::unique_ptr<WinDialogs> ownDialogs_;
  std::unique_ptr<Controller> controller_;
  bool endsProgram_ = false;
  // While the controller runs a press: the window in front, where the keyboard was, and
  // whether the work showed the skill window, which then stays in front.
  HWND front_ = nullptr;
  HWND focusBefore_ = nullptr;
  bool skillShown_ = false;
};

}  // namespace qvr::win
