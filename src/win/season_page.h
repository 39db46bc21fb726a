// The Season page's own controls on Windows: the line that names the league and its recipe, and
// the year's steps in a report view (step, state), the next one marked, made before its buttons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/controller.h"
#include "win/controls.h"

namespace qvr::win {

class SeasonPage {
 public:
  // The command number of its list, as its notices reach the main window.
  static constexpr int kListId = 260;

  // Makes the controls inside the group box `page`, in the tab order: the league's line, which
  // takes no focus, then the list. The line's tooltip is `tooltip`'s.
  SeasonPage(Controls& controls, HWND page, HWND tooltip);
  SeasonPage(const SeasonPage&) = delete;
  SeasonPage& operator=(const SeasonPage&) = delete;

  HWND League() const { return league_; }
  HWND List() const { return list_; }

  // Shows `view`: its line above the list, whole in the line's tooltip, and its steps, the
  // next one in bold and navy, where the keyboard starts in the list.
  void Show(const SeasonView& view);
  // The row the next step stands in; -1 when the year is done.
  int NextRow() const { return next_; }
  // The whole text of row `item`: its step, its state and whether it comes next.
  std::wstring RowTip(int item) const;
  // A notice of the list: its custom draw and its info tips. True when it was answered, with
  // the answer in `result`.
  bool Notified(const NMHDR& header, LPARAM lParam, LRESULT& result);
  // After the font or the scale changed: the columns fitted to the list again, the next step
  // drawn in `bold`.
  void Refit(HFONT bold);

 private:
  void FitColumns();

  HWND league_ = nullptr;
  HWND list_ = nullptr;
  HWND tooltip_ = nullptr;
  HFONT bold_ = nullptr;  // the window's, not owned
  std::vector<std::wstring> tips_;
  int next_ = -1;
};

}  // namespace qvr::win
