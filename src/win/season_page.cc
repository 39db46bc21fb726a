#include "win/season_page.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "app/button_list.h"
#include "win/window_look.h"

namespace qvr::win {

namespace {

enum SeasonColumn { kStepColumn, kStateColumn };

void AddRow(HWND list, const std::wstring& step, const std::wstring& state) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<wchar_t*>(step.c_str());
  const auto at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  LVITEMW cell{};
  cell.iSubItem = kStateColumn;
  cell.pszText = const_cast<wchar_t*>(state.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

SeasonPage::SeasonPage(Controls& controls, HWND page, HWND tooltip) : tooltip_(tooltip) {
  // One line: a longer one ends in "..." and shows whole in its tooltip.
  league_ = controls.Make(page, kSeasonLeague.name, L"STATIC", L"",
                          WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY, kSeasonLeague.place, -1);
  AddTip(tooltip_, league_, L"");
  list_ = MakeReportList(controls, page, kSeasonListName, kSeasonList, kListId, kSeasonColumns);
}

void SeasonPage::Show(const SeasonView& view) {
  const std::wstring line = Wide(view.league);
  SetWindowTextW(league_, line.c_str());
  // The line's tooltip holds it whole, cut or not: a path is easier read there.
  SetTip(tooltip_, league_, line);

  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  tips_.clear();
  next_ = -1;
  for (const SeasonRow& row : view.rows) {
    if (row.next) next_ = static_cast<int>(tips_.size());
    AddRow(list_, Wide(row.step), Wide(row.state));
    tips_.push_back(Wide(row.step + "\n" + row.state));
  }
  // The keyboard starts on the next step; it is not chosen, which would draw it in the colours of
  // a choice instead of its own.
  if (next_ >= 0) {
    LVITEMW state{};
    state.stateMask = LVIS_FOCUSED;
    state.state = LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(next_), reinterpret_cast<LPARAM>(&state));
    SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(next_), FALSE);
  }
  FitColumns();
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

std::wstring SeasonPage::RowTip(int item) const {
  if (item < 0 || static_cast<size_t>(item) >= tips_.size()) return {};
  return tips_[static_cast<size_t>(item)];
}

bool SeasonPage::Notified(const NMHDR& header, LPARAM lParam, LRESULT& result) {
  if (header.hwndFrom != list_) return false;
  switch (header.code) {
    case NM_CUSTOMDRAW: {
      // The next step's row in the bold face of the window, in the pages' navy.
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        result = CDRF_NOTIFYITEMDRAW;
      } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && static_cast<int>(draw->nmcd.dwItemSpec) == next_) {
        if (bold_ != nullptr) SelectObject(draw->nmcd.hdc, bold_);
        draw->clrText = kNavy;
        result = CDRF_NEWFONT;
      } else {
        result = CDRF_DODEFAULT;
      }
      return true;
    }
    case LVN_GETINFOTIPW: {
      auto* info = reinterpret_cast<NMLVGETINFOTIPW*>(lParam);
      const std::wstring text = RowTip(info->iItem);
      if (!text.empty() && info->cchTextMax > 0) lstrcpynW(info->pszText, text.c_str(), info->cchTextMax);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

void SeasonPage::Refit(HFONT bold) {
  bold_ = bold;
  FitColumns();
  InvalidateRect(list_, nullptr, TRUE);
}

// Both columns within the list, so that the page shows a step and its state side by side without
// scrolling sideways: the state as wide as its widest text (in bold, as the next step's is
// drawn), or its heading, but at most two fifths of the list; the step fills the rest. A text
// longer than its room ends in "..." and shows whole in its row's tip.
void SeasonPage::FitColumns() {
  const int dpi = DpiOf(list_);
  const int margins = 6 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi)) + Scaled(2, dpi);
  const auto plain = reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
  const auto widthOf = [&](const std::wstring& text) {
    return std::max<int>(TextExtent(list_, plain, text).cx, bold_ != nullptr ? TextExtent(list_, bold_, text).cx : 0);
  };
  const int heading = widthOf(Wide(kSeasonColumns[kStateColumn])) + margins;
  int state = heading;
  const auto rows = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
  for (int item = 0; item < rows; ++item) {
    wchar_t text[256] = {};
    LVITEMW cell{};
    cell.iSubItem = kStateColumn;
    cell.pszText = text;
    cell.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
    state = std::max(state, widthOf(text) + margins);
  }
  // The room inside the list, less a scroll bar where its rows need one.
  RECT inside;
  GetClientRect(list_, &inside);
  int room = inside.right;
  const auto perPage = static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0));
  if ((GetWindowLongW(list_, GWL_STYLE) & WS_VSCROLL) == 0 && rows > perPage)
    room -= GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
  state = std::max(heading, std::min(state, room * 2 / 5));
  const int step = std::max(widthOf(Wide(kSeasonColumns[kStepColumn])) + margins, room - state);
  SendMessageW(list_, LVM_SETCOLUMNWIDTH, kStepColumn, static_cast<LPARAM>(step));
  SendMessageW(list_, LVM_SETCOLUMNWIDTH, kStateColumn, static_cast<LPARAM>(state));
}

}  // namespace qvr::win
