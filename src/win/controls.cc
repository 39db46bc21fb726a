/*
 * Makes child controls from designed places, lays them out again for a given scale and font, and
 * supplies the focus, tooltip, list and group box handling that goes with them. Make records each
 * control in a list; the setters only change that record, and nothing moves or changes font until
 * Lay walks the list. Group boxes are subclassed so that messages from the controls inside them
 * climb to the window, which is also how a button pressed through Press is heard there. Line tips
 * are worked out from the text and font a control has at that moment, so they need refitting after
 * either changes.
 */
#include "win/controls.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "win/window_look.h"

namespace qvr::win {

namespace {

// Case is ignored because the same class is written both "BUTTON" and "Button" in this code.
bool ClassIs(HWND window, const wchar_t* kind) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return lstrcmpiW(name, kind) == 0;
}

// What a control of the size of `r` keeps across beside its text: a push button its theme's
// margins, or without a theme its edge and the focus frame inside it.
int SideRoom(HWND control, const RECT& r, int dpi) {
  if (!ClassIs(control, L"Button")) return 0;
  const int edge = GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi));
  // With an edge of 2 pixels this is 2 * (2 + 1) = 6. It also stands when a theme opens but can't
  // give its content rectangle.
  int room = 2 * (edge + 1);
  if (HTHEME theme = OpenThemeData(control, L"Button")) {
    const RECT all{0, 0, r.right - r.left, r.bottom - r.top};
    // The margins are what the theme's content rectangle leaves over: a button 75 wide with
    // content 69 wide keeps 6.
    RECT content = all;
    HDC dc = GetDC(control);
    if (SUCCEEDED(GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &all, &content)))
      room = (all.right - all.left) - (content.right - content.left);
    ReleaseDC(control, dc);
    CloseThemeData(theme);
  }
  return room;
}

}  // namespace

bool KeepFocus(HWND window, UINT message, WPARAM wParam, HWND& lastFocus) {
  if (message == WM_SETFOCUS) {
    // The window itself got the keyboard, so it is handed to the first control in the tab order;
    // lastFocus plays no part here.
    HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    if (first != nullptr) SetFocus(first);
    return true;
  }
  if (message != WM_ACTIVATE) return false;
  if (LOWORD(wParam) == WA_INACTIVE) {
    // The focus is still on the control while the window is being deactivated, so it can be noted
    // now. If it is on no child, the control noted earlier stays.
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) lastFocus = focus;
    return true;
  }
  // A control that went, or that a page switch hid, gives way to the first of the tab order.
  if (lastFocus == nullptr || !IsChild(window, lastFocus) || !IsWindowVisible(lastFocus))
    lastFocus = GetNextDlgTabItem(window, nullptr, FALSE);
  if (lastFocus == nullptr) return false;  // nothing to take the keyboard: the window takes it
  SetFocus(lastFocus);
  return true;
}

HWND Controls::Make(HWND parent, const char* name, const wchar_t* kind, std::wstring_view text, DWORD style,
                    const Place& place, int id, DWORD exStyle) {
  const int dpi = DpiOf(parent);
  const RECT r = ScaledRect(place, dpi);
  // The text is copied because a string_view need not end in a null, which CreateWindowExW
  // requires. For a child window the menu argument carries the control's id.
  HWND window = CreateWindowExW(exStyle, kind, std::wstring(text).c_str(), WS_CHILD | style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  entries_.push_back({name, window, place, false});
  return window;
}

// Names are not checked for repeats, so the first control made under a name is the one found.
HWND Controls::Find(std::string_view name) const {
  for (const Entry& entry : entries_)
    if (entry.name == name) return entry.window;
  return nullptr;
}

void Controls::Lay(int dpi, HFONT plain, HFONT bold) const {
  for (const Entry& entry : entries_) {
    const HFONT font = entry.bold ? bold : plain;
    RECT r = ScaledRect(entry.place, dpi);
    if (entry.fit != Fit::Designed) {
      // Measured in the font about to be set, not the one the control still has, since the font is
      // only applied at the end of the loop.
      const SIZE text = TextExtent(entry.window, font, Wide(TextOf(entry.window)));
      if (entry.fit == Fit::Text) {
        if (entry.follows != nullptr) {
          // This reads where the followed control stands now, so that control must come earlier in
          // entries_, that is, be made first; otherwise its position from before this layout is
          // used. Its screen rectangle is mapped into the parent's client area, where r is
          // measured.
          RECT before;
          GetWindowRect(entry.follows, &before);
          MapWindowPoints(HWND_DESKTOP, GetParent(entry.window), reinterpret_cast<POINT*>(&before), 2);
          r.left = before.right + Scaled(4, dpi);
        }
        r.right = r.left + text.cx;
        r.bottom = r.top + text.cy;
      } else if (const int needed = text.cx + SideRoom(entry.window, r, dpi); needed > r.right - r.left) {
        RECT inside;
        GetClientRect(GetParent(entry.window), &inside);
        // Capping the width at the parent's inside also keeps the upper bound of the clamp below
        // from going negative.
        const int width = std::min<int>(needed, inside.right);
        // A centred text grows on both sides, any other to the right.
        const bool centred = (GetWindowLongW(entry.window, GWL_STYLE) & SS_TYPEMASK) == SS_CENTER &&
                             ClassIs(entry.window, L"Static");
        // A control at 100 to 160 that needs 100 goes to 80 to 180 when centred, and to 100 to 200
        // otherwise; in a parent 180 wide the latter is pushed left to 80 to 180. The class test
        // above matters because a button's style uses the same low bits for its type, where
        // SS_CENTER's value means a default push button.
        r.left = std::clamp<int>(centred ? (r.left + r.right - width) / 2 : r.left, 0, inside.right - width);
        r.right = r.left + width;
      }
    }
    // Leaving the z-order alone keeps the tab order, which follows it.
    SetWindowPos(entry.window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFont(entry.window, font);
  }
}

// The pointer goes into entries_, so it must not be kept across a Make, which can move the
// entries. For an unknown control it is null, and the setters then do nothing.
Controls::Entry* Controls::EntryOf(HWND control) {
  for (Entry& entry : entries_)
    if (entry.window == control) return &entry;
  return nullptr;
}

void Controls::SetBold(HWND control) {
  if (Entry* entry = EntryOf(control)) entry->bold = true;
}

void Controls::SetPlace(HWND control, const Place& place) {
  if (Entry* entry = EntryOf(control)) entry->place = place;
}

void Controls::FitToText(HWND control, HWND follows) {
  if (Entry* entry = EntryOf(control)) {
    entry->fit = Fit::Text;
    entry->follows = follows;
  }
}

void Controls::WidenToText(HWND control) {
  if (Entry* entry = EntryOf(control)) entry->fit = Fit::Widened;
}

SIZE TextExtent(HWND window, HFONT font, std::wstring_view text) {
  HDC dc = GetDC(window);
  // The old font has to be selected back before the DC is released, so that the caller's font is
  // not left selected in it.
  const auto old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

void AddTip(HWND tooltip, HWND control, std::wstring_view text) {
  std::wstring copy(text);  // the tooltip keeps a copy
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND makes uId the control's handle rather than a number, and TTF_SUBCLASS lets the
  // tooltip watch the control's mouse messages itself, so nothing has to relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = copy.data();
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetTip(HWND tooltip, HWND control, std::wstring_view text) {
  std::wstring copy(text);  // the tooltip keeps a copy
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The parent and the control's handle together identify the tool, so they must match what AddTip
  // registered; a control moved to another parent would no longer be found.
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = copy.data();
  SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND MakeReportList(Controls& controls, HWND page, const char* name, const Place& place, int id,
                    std::span<const char* const> columns) {
  HWND list = controls.Make(page, name, WC_LISTVIEWW, L"",
                            WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                            place, id, WS_EX_CLIENTEDGE);
  SetWindowTheme(list, L"Explorer", nullptr);
  // A mask of 0 makes the message set the whole extended style, not just selected bits.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER);
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::wstring heading = Wide(columns[i]);
    LVCOLUMNW column{};
    // No width is given in the mask, so sizing the columns is left to the caller.
    column.mask = LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(heading.c_str());
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  return list;
}

void RefitLineTip(HWND line, HWND tooltip) {
  std::wstring text = Wide(TextOf(line));
  RECT inside;
  GetClientRect(line, &inside);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0));
  // A text exactly as wide as the line counts as fitting, and its tip is emptied so that none
  // shows.
  if (TextExtent(line, font, text).cx <= inside.right) text.clear();
  SetTip(tooltip, line, text);
}

void SetLineText(HWND line, HWND tooltip, std::wstring_view text) {
  // The text must be in the control first, because RefitLineTip reads it back from there.
  SetWindowTextW(line, std::wstring(text).c_str());
  RefitLineTip(line, tooltip);
}

namespace {

// The brush a group box is filled with, its text colour set in `dc`: the parent's, as for a
// static text.
HBRUSH ParentBrush(HWND group, HDC dc) {
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(group), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(group)));
  return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

// A group box drawn as the button control draws one, its frame from the theme when there is
// one, but its caption in the colour its parent sets: a themed group box draws its caption in
// the theme's colour whatever the parent says.
void PaintGroup(HWND group, HDC dc) {
  RECT r;
  GetClientRect(group, &r);
  // Asking for the brush also lets the parent set the text colour in dc, so this has to come
  // before the caption is drawn.
  const HBRUSH brush = ParentBrush(group, dc);
  FillRect(dc, &r, brush);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(group, WM_GETFONT, 0, 0));
  const auto oldFont = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring caption = Wide(TextOf(group));
  SIZE text{};
  // A fixed sample gives the line height even when the caption is empty.
  GetTextExtentPoint32W(dc, L"Ag", 2, &text);
  RECT frame = r;
  // The frame starts half a line down so that its top edge meets the caption's middle: with text
  // 16 high, at 8.
  frame.top += text.cy / 2;
  if (HTHEME theme = OpenThemeData(group, L"Button")) {
    DrawThemeBackground(theme, dc, BP_GROUPBOX, IsWindowEnabled(group) ? GBS_NORMAL : GBS_DISABLED, &frame, nullptr);
    CloseThemeData(theme);
  } else {
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  }
  if (!caption.empty()) {
    const int dpi = DpiOf(group);
    RECT line{Scaled(8, dpi), 0, r.right - Scaled(8, dpi), text.cy};
    // DT_CALCRECT draws nothing; it shrinks the rectangle to the caption, which is then cut off at
    // the right margin if it is too long.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &line, DT_SINGLELINE | DT_CALCRECT);
    line.right = std::min(line.right, r.right - Scaled(8, dpi));
    // The frame's line does not run through the caption.
    RECT behind = line;
    InflateRect(&behind, Scaled(2, dpi), 0);
    FillRect(dc, &behind, brush);
    // This overrides the parent's colour, so it must follow ParentBrush.
    if (!IsWindowEnabled(group)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &line, DT_SINGLELINE);
    SetBkMode(dc, oldMode);
  }
  SelectObject(dc, oldFont);
}

// What the controls inside a group box tell their parent goes on to the window.
LRESULT CALLBACK GroupProc(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      // The parent's answer is returned as it is, since the colour messages expect a brush back.
      // Nested boxes pass a message up one level at a time.
      return SendMessageW(GetParent(group), message, wParam, lParam);
    case WM_ERASEBKGND:
      return TRUE;  // painted whole below
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(group, &paint);
      PaintGroup(group, dc);
      EndPaint(group, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      // A themed button asks its parent to draw what lies behind its corners into the DC it
      // is painting with; the box's caption font and colour must not stay in that DC.
      const auto dc = reinterpret_cast<HDC>(wParam);
      const int saved = SaveDC(dc);
      PaintGroup(group, dc);
      RestoreDC(dc, saved);
      return 0;
    }
    case WM_ENABLE:
    case WM_SETTEXT: {
      // The default handling runs first so that the new text or state is stored when the repaint
      // reads it.
      const LRESULT result = DefSubclassProc(group, message, wParam, lParam);
      InvalidateRect(group, nullptr, TRUE);
      return result;
    }
    case WM_NCDESTROY:
      // This is the last message the window gets, so the subclass is taken off here and the
      // message still goes on to the default handling.
      RemoveWindowSubclass(group, GroupProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(group, message, wParam, lParam);
}

}  // namespace

HWND MakeGroup(Controls& controls, HWND parent, const char* name, std::string_view caption, const Place& place,
               bool visible) {
  // WS_CLIPCHILDREN keeps PaintGroup, which fills the whole box, from painting over the controls
  // inside it.
  HWND group = controls.Make(parent, name, L"BUTTON", Wide(caption), BS_GROUPBOX | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0),
                             place, 0, WS_EX_CONTROLPARENT);
  SetWindowSubclass(group, GroupProc, 0, 0);
  return group;
}

HWND FocusedPushButton(HWND window) {
  HWND focus = GetFocus();
  if (focus == nullptr || !IsChild(window, focus)) return nullptr;
  wchar_t kind[16] = {};
  GetClassNameW(focus, kind, 16);
  if (lstrcmpiW(kind, L"BUTTON") != 0) return nullptr;
  // Check boxes, radio buttons and group boxes share the button class, so only the type bits tell
  // a push button apart.
  const LONG_PTR type = GetWindowLongPtrW(focus, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? focus : nullptr;
}

bool Press(HWND button) {
  if (button == nullptr || !IsWindowEnabled(button)) return false;
  // The command is sent, not posted, so its handler has finished when Press returns. True means
  // that the command was sent, not that anything acted on it.
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  return true;
}

}  // namespace qvr::win
