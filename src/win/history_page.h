// The History page's own controls on Windows: the box that chooses the league among those worked
// on, with the folder button beside it, the league's changes in a report view (number, time,
// state, command, files) and the journal's check box, made before its buttons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/history.h"
#include "win/controls.h"

namespace qvr::win {

class HistoryPage {
 public:
  // The command numbers of its controls, as their notices reach the main window.
  static constexpr int kListId = 250;
  static constexpr int kSettingId = 251;
  static constexpr int kLeagueId = 252;
  static constexpr int kBrowseId = 253;

  // Makes the controls inside the group box `page`, in the tab order: the league's box and its
  // folder button, the list, then the check box (checked: every change is kept). The lines'
  // tooltips are `tooltip`'s.
  HistoryPage(Controls& controls, HWND page, HWND tooltip);

  HWND List() const { return list_; }
  HWND Setting() const { return setting_; }
  HWND LeagueBox() const { return league_; }
  bool KeepsJournal() const;

  // Shows `rows` (newest first) of the league in `folder`, offering `leagues` in the box, with
  // the row of change `chosen` selected, else the first; gives the change selected (0 for none).
  int Show(const std::string& folder, const std::vector<std::string>& leagues, const std::vector<HistoryRow>& rows,
           int chosen);
  // The league of the box's chosen entry; empty for none.
  std::string LeagueChosen() const;
  // The change of the selected row; 0 for none (or a script run's heading).
  int Chosen() const;
  // While Show fills the list, its selection changes are its own, not the person's.
  bool Filling() const { return filling_; }
  // The tooltip of row `item`: the command in full and the files it changed.
  std::wstring RowTip(int item) const;
  // After the font or the scale changed: the columns as wide as their texts again.
  void Refit();

 private:
  void FitColumns();

  HWND league_ = nullptr;
  HWND list_ = nullptr;
  HWND setting_ = nullptr;
  HWND tooltip_ = nullptr;
  std::vector<std::string> leagues_;  // of the box's entries
  std::vector<std::wstring> tips_;    // of each row shown
  bool filling_ = false;
};

}  // namespace qvr::win
