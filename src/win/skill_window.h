// The skill modification window on Windows: a tool window kept on top, beside the main window
// and not modal, whose three buttons run passes over the file handed to it by "Modify Skills".
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/button_list.h"
#include "win/controls.h"
#include "win/window_look.h"

namespace qvr::win {

class TfrmSkillMod {
 public:
  // Made hidden, owned by the main window `owner`, which it stays in front of.
  explicit TfrmSkillMod(HWND owner);
  ~TfrmSkillMod();
  TfrmSkillMod(const TfrmSkillMod&) = delete;
  TfrmSkillMod& operator=(const TfrmSkillMod&) = delete;

  HWND Handle() const { return window_; }
  HWND Control(std::string_view name) const { return controls_.Find(name); }
  HWND Tooltip() const { return tooltip_; }

  // The file the passes work on, replaced each time "Modify Skills" chooses one; the window
  // names the roster they change.
  void SetFileName(const std::string& path);
  const std::string& FileName() const { return fileName_; }
  // Shows the window beside its owner, where it hides none of it; one already shown stays as
  // it is.
  void Show();
  // The tag of the checked skill, 1 to 13.
  int SelectedSkill() const;
  // What a pass works with: the file and the controls as the person left them.
  SkillWindow State() const;

  // Called with the pass of the button pressed.
  void SetPassRunner(std::function<void(SkillPass)> run) { run_ = std::move(run); }
  HWND PassButton(SkillPass pass) const;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Build();
  HWND Radio(int skill) const;
  void CheckSkill(int skill);
  void Rescale(int dpi, const RECT* suggested);

  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  HWND group_ = nullptr;
  HWND roster_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND lastFocus_ = nullptr;  // where the keyboard was when the window was left
  Controls controls_;
  std::unique_ptr<Fonts> fonts_;
  std::string fileName_;
  std::function<void(SkillPass)> run_;
};

}  // namespace qvr::win
