// The History page's own controls on Windows: the league's folder, its changes in a report view
// (number, time, command, state, files) and the journal's check box, made before its buttons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/history.h"
#include "win/controls.h"

namespace qvr::win {

class HistoryPage {
 public:
  // Makes the controls inside the group box `page`, in the tab order: the list, then the check
  // box (checked: every change is kept). The lines' tooltips are `tooltip`'s.
  HistoryPage(Controls& controls, HWND page, HWND tooltip);

  HWND List() const { return list_; }
  HWND Setting() const { return setting_; }
  bool KeepsJournal() const;

  // Shows `rows` (newest first) of the league in `folder`, with the row of change `chosen`
  // selected, else the first; gives the change selected (0 for none).
  int Show(const std::string& folder, const std::vector<HistoryRow>& rows, int chosen);
  // The change of the selected row; 0 for none.
  int Chosen() const;
  // While Show fills the list, its selection changes are its own, not the person's.
  bool Filling() const { return filling_; }
  // The tooltip of row `item`: the files it changed.
  std::wstring RowTip(int item) const;
  // After the font or the scale changed: the columns as wide as their texts again.
  void Refit();

 private:
  void FitColumns();

  HWND folder_ = nullptr;
  HWND list_ = nullptr;
  HWND setting_ = nullptr;
  HWND tooltip_ = nullptr;
  std::vector<std::wstring> files_;  // of each row shown
  bool filling_ = false;
};

}  // namespace qvr::win
