// The main window on Windows' own controls: the flat tool bar that switches between the four
// pages, the pages' push buttons with their tooltips, the hint line and the progress bar. Its
// buttons run the button flows; the skill window is made with it, hidden.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "app/button_list.h"
#include "app/session.h"
#include "app/win/controls.h"
#include "app/win/skill_window.h"
#include "app/win/win_dialogs.h"
#include "app/win/window_look.h"

namespace qvr::win {

class TMenyForm {
 public:
  // The open-file dialog opens first in `startFolder`, offering `startFile` when it is of the
  // dialog's kind. The buttons talk to the person through `dialogs`, or through the window's
  // own boxes when it is null. With `endsProgram`, closing the window ends the message loop.
  explicit TMenyForm(const std::string& startFolder = {}, const std::string& startFile = {},
                     Dialogs* dialogs = nullptr, bool endsProgram = false);
  ~TMenyForm();
  TMenyForm(const TMenyForm&) = delete;
  TMenyForm& operator=(const TMenyForm&) = delete;

  HWND Handle() const { return window_; }
  // A control by its designer name: the tool bar, the pages, their buttons and labels.
  HWND Control(std::string_view name) const { return controls_.Find(name); }
  HWND ToolBar() const { return toolBar_; }
  HWND Tooltip() const { return tooltip_; }
  HWND ProgressBar() const { return progressBar_; }
  HWND PageBox(Page page) const;
  TfrmSkillMod& SkillForm() const { return *skillWindow_; }
  // The window's own boxes, which drive its progress bar and hint line.
  WinDialogs& OwnDialogs() const { return *ownDialogs_; }
  Session& session() { return session_; }

  void ShowPage(Page page);
  Page CurrentPage() const;
  bool Running() const { return running_; }

  // The keys the windows handle before a message is dispatched: Ctrl+1 to Ctrl+4 for the
  // pages, Tab, Enter, Space and the arrows among the controls. True when `message` was taken.
  bool TakeKeys(MSG& message);
  // The message loop, until the window ends the program; its status.
  int RunMessageLoop();

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildToolBar();
  void BuildPages();
  void BuildAboutPage(HWND page);
  void AddHint(HWND control, const char* hint);
  LRESULT Colour(HDC dc, HWND control);
  void Rescale(int dpi, const RECT* suggested);
  SIZE ToolButtonSize(int dpi) const;
  void Pressed(int id);
  // Runs a button's work to its end, its boxes owned by `front`; the windows take no input
  // meanwhile, a second press while it runs does nothing, and input that arrived meanwhile is
  // dropped rather than run once the work has ended.
  void RunButton(HWND front, const std::function<Outcome()>& work);
  // "Modify Skills": the chosen file goes to the skill window, which then shows.
  void ModifySkills();

  HWND window_ = nullptr;
  HWND toolBar_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND hint_ = nullptr;
  HWND progressBar_ = nullptr;
  static constexpr size_t kPageCount = 4;
  HWND pages_[kPageCount] = {};
  HWND lastFocus_ = nullptr;  // where the keyboard was when the window was left
  HACCEL keys_ = nullptr;
  HBRUSH white_ = nullptr;
  Controls controls_;
  std::unique_ptr<Fonts> fonts_;
  Session session_;
  std::unique_ptr<TfrmSkillMod> skillWindow_;
  std::unique_ptr<WinDialogs> ownDialogs_;
  Dialogs* dialogs_ = nullptr;
  bool endsProgram_ = false;
  bool running_ = false;
};

}  // namespace qvr::win
