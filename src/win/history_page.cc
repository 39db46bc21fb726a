#include "win/history_page.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <iterator>

#include "app/button_list.h"
#include "win/window_look.h"

namespace qvr::win {

namespace {

constexpr int kListId = 250;
constexpr int kSettingId = 251;

// The list's columns, left to right; a row's texts come in this order.
constexpr const wchar_t* kColumns[] = {L"No.", L"Time (UTC)", L"Change", L"State", L"Files"};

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

}  // namespace

HistoryPage::HistoryPage(Controls& controls, HWND page, HWND tooltip) : tooltip_(tooltip) {
  // A long folder is cut in its middle, its last name kept; the tooltip shows it whole.
  folder_ = controls.Make(page, kHistoryFolderName, L"STATIC", L"",
                          WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS | SS_NOTIFY, kHistoryFolderLine, -1);
  AddTip(tooltip_, folder_, L"");
  list_ = controls.Make(page, kHistoryListName, WC_LISTVIEWW, L"",
                        WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                        kHistoryList, kListId, WS_EX_CLIENTEDGE);
  SetWindowTheme(list_, L"Explorer", nullptr);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER);
  for (size_t i = 0; i < std::size(kColumns); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(kColumns[i]);
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  setting_ = controls.Make(page, kKeepJournal.name, L"BUTTON", Wide(kKeepJournal.caption),
                           WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, kKeepJournal.place, kSettingId);
  SendMessageW(setting_, BM_SETCHECK, BST_CHECKED, 0);
}

bool HistoryPage::KeepsJournal() const { return SendMessageW(setting_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

int HistoryPage::Show(const std::string& folder, const std::vector<HistoryRow>& rows, int chosen) {
  SetLineText(folder_, tooltip_, Wide(HistoryFolderText(folder)));
  filling_ = true;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  files_.clear();
  int selected = rows.empty() ? -1 : 0;
  for (const HistoryRow& row : rows) {
    if (row.number == chosen) selected = static_cast<int>(files_.size());
    files_.push_back(Wide(row.files));
    AddRow(list_, row.number,
           {std::to_wstring(row.number), Wide(row.time), Wide(row.command), Wide(row.state), files_.back()});
  }
  // Said in the list itself; a row that stands for no change, and is never selected.
  if (rows.empty()) {
    AddRow(list_, 0, {Wide(kNoChangesText)});
    files_.emplace_back();
  }
  if (selected >= 0) Select(list_, selected);
  FitColumns();
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
  filling_ = false;
  return Chosen();
}

int HistoryPage::Chosen() const {
  const auto item = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return item < 0 ? 0 : NumberOf(list_, item);
}

std::wstring HistoryPage::RowTip(int item) const {
  if (item < 0 || static_cast<size_t>(item) >= files_.size()) return {};
  return files_[static_cast<size_t>(item)];
}

void HistoryPage::Refit() {
  FitColumns();
  RefitLineTip(folder_, tooltip_);
}

// Each column as wide as its widest text or its heading, whichever is wider; the list scrolls
// sideways to what lies past its right edge. The heading is measured here: the list's own
// measure of it fills the last column out to the list's edge, or shrinks it past there.
void HistoryPage::FitColumns() {
  const int dpi = DpiOf(list_);
  const int margins = 6 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi)) + Scaled(2, dpi);
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), LVSCW_AUTOSIZE);
    const auto texts = static_cast<int>(SendMessageW(list_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    const auto heading =
        static_cast<int>(SendMessageW(list_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(kColumns[column]))) +
        margins;
    if (heading > texts)
      SendMessageW(list_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), static_cast<LPARAM>(heading));
  }
}

}  // namespace qvr::win
