#include "win/history_page.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "app/button_list.h"
#include "win/window_look.h"

namespace qvr::win {

namespace {

void SetCell(HWND list, int item, int column, const std::wstring& text) {
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
}

// A new row at the end holding `texts`, which stands for change `number` (0: no change).
void AddRow(HWND list, int number, const std::vector<std::wstring>& texts) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<wchar_t*>(texts.front().c_str());
  item.lParam = number;
  const auto at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  for (size_t column = 1; column < texts.size(); ++column) SetCell(list, at, static_cast<int>(column), texts[column]);
}

int NumberOf(HWND list, int item) {
  LVITEMW row{};
  row.mask = LVIF_PARAM;
  row.iItem = item;
  if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&row))) return 0;
  return static_cast<int>(row.lParam);
}

void Select(HWND list, int item) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
}

// The box's place with room below it for its list: a drop-down list box is made as tall as
// its field and its list together.
Place Dropped(const Place& box) { return {box.left, box.top, box.width, box.height + 160}; }

}  // namespace

HistoryPage::HistoryPage(Controls& controls, HWND page, HWND tooltip) : tooltip_(tooltip) {
  HWND caption = controls.Make(page, kHistoryLeague.name, L"STATIC", Wide(kHistoryLeague.caption),
                               WS_VISIBLE | SS_LEFT, kHistoryLeague.place, -1);
  (void)caption;
  league_ = controls.Make(page, kHistoryFolderName, WC_COMBOBOXW, L"",
                          WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, Dropped(kHistoryLeagueBox),
                          kLeagueId);
  HWND browse = controls.Make(page, kHistoryBrowseButton.name, L"BUTTON", Wide(kHistoryBrowseButton.caption),
                              WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kHistoryBrowseButton.place, kBrowseId);
  AddTip(tooltip_, browse, Wide(kHistoryBrowseHint));
  list_ = MakeReportList(controls, page, kHistoryListName, kHistoryList, kListId, kHistoryColumns);
  setting_ = controls.Make(page, kKeepJournal.name, L"BUTTON", Wide(kKeepJournal.caption),
                           WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, kKeepJournal.place, kSettingId);
  SendMessageW(setting_, BM_SETCHECK, BST_CHECKED, 0);
}

bool HistoryPage::KeepsJournal() const { return SendMessageW(setting_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

int HistoryPage::Show(const std::string& folder, const std::vector<std::string>& leagues,
                      const std::vector<HistoryRow>& rows, int chosen) {
  // The box: the leagues worked on, the one shown chosen; its list as wide as its entries.
  leagues_ = leagues;
  SendMessageW(league_, CB_RESETCONTENT, 0, 0);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(league_, WM_GETFONT, 0, 0));
  int widest = 0;
  for (size_t i = 0; i < leagues.size(); ++i) {
    const std::wstring text = Wide(LeagueChoiceText(leagues[i]));
    SendMessageW(league_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (leagues[i] == folder) SendMessageW(league_, CB_SETCURSEL, i, 0);
    widest = std::max<int>(widest, TextExtent(league_, font, text).cx);
  }
  SendMessageW(league_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + Scaled(24, DpiOf(league_))), 0);

  filling_ = true;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  tips_.clear();
  int selected = -1;
  for (const HistoryListRow& row : HistoryListRows(rows, folder)) {
    const int at = static_cast<int>(tips_.size());
    if (row.number != 0 && (row.number == chosen || selected < 0)) selected = at;
    tips_.push_back(Wide(HistoryRowTip(row)));
    // A script run's changes stand under its heading, set in by two blanks.
    const std::wstring in = row.inRun ? L"  " : L"";
    if (row.number == 0) {
      AddRow(list_, 0, {L"", L"", L"", Wide(row.change)});
    } else {
      AddRow(list_, row.number,
             {in + std::to_wstring(row.number), Wide(row.time), Wide(row.state), in + Wide(row.change), Wide(row.files)});
    }
  }
  if (chosen != 0) {
    for (int i = 0; i < static_cast<int>(tips_.size()); ++i)
      if (NumberOf(list_, i) == chosen) selected = i;
  }
  // Said in the list itself; a row that stands for no change, and is never selected.
  if (tips_.empty()) {
    AddRow(list_, 0, {Wide(folder.empty() ? kNoLeagueChosen : kNoChangesText)});
    tips_.emplace_back();
  }
  if (selected >= 0) Select(list_, selected);
  FitColumns();
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
  filling_ = false;
  return Chosen();
}

std::string HistoryPage::LeagueChosen() const {
  const auto at = SendMessageW(league_, CB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<size_t>(at) >= leagues_.size()) return {};
  return leagues_[static_cast<size_t>(at)];
}

int HistoryPage::Chosen() const {
  const auto item = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return item < 0 ? 0 : NumberOf(list_, item);
}

std::wstring HistoryPage::RowTip(int item) const {
  if (item < 0 || static_cast<size_t>(item) >= tips_.size()) return {};
  return tips_[static_cast<size_t>(item)];
}

void HistoryPage::Refit() { FitColumns(); }

// Each column as wide as its widest text or its heading, whichever is wider, and the last at
// least out to the list's right edge; the list scrolls sideways to what lies past there. The
// heading is measured here: the list's own measure of it fills the last column out to the
// list's edge, or shrinks it past there.
void HistoryPage::FitColumns() {
  const int dpi = DpiOf(list_);
  const int margins = 6 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi)) + Scaled(2, dpi);
  const int last = static_cast<int>(std::size(kHistoryColumns)) - 1;
  int others = 0;
  for (int column = 0; column <= last; ++column) {
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), LVSCW_AUTOSIZE);
    const auto texts = static_cast<int>(SendMessageW(list_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    const std::wstring title = Wide(kHistoryColumns[column]);
    const auto heading =
        static_cast<int>(SendMessageW(list_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(title.c_str()))) +
        margins;
    if (heading > texts)
      SendMessageW(list_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), static_cast<LPARAM>(heading));
    if (column < last) others += std::max(texts, heading);
  }
  RECT inside;
  GetClientRect(list_, &inside);
  const auto width = static_cast<int>(SendMessageW(list_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(last), 0));
  if (others + width < inside.right)
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(last), static_cast<LPARAM>(inside.right - others));
}

}  // namespace qvr::win
