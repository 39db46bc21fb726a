/*
 * Finds and works the modal boxes that a test's call opens, and measures controls. A box blocks
 * its caller but still runs the thread's messages, so WhenOpen stores an action and starts a
 * timer, and Look runs the action once a visible dialog turns up. The action typically reads the
 * box with See and closes it with PressIn. One action is held at a time, so WhenOpen must be
 * called just before the call that opens the box.
 */
#include "win_fixtures.h"

#include <cmath>

namespace qvr::win::test {

namespace {

std::function<void(HWND)> pending;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  if (IsWindowVisible(window) && lstrcmpW(kind, L"#32770") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  // With no box yet the timer is left running and tries again about 10 ms later.
  if (box == nullptr || !pending) return;
  KillTimer(nullptr, timer);
  // The slot is emptied before the action runs, so the action may itself call WhenOpen for a
  // following box.
  auto act = std::move(pending);
  pending = nullptr;
  act(box);
}

HWND IconOf(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    if (lstrcmpiW(kind, L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        IsWindowVisible(child))
      return child;
  }
  return nullptr;
}

}  // namespace

void WhenOpen(std::function<void(HWND)> act) {
  pending = std::move(act);
  SetTimer(nullptr, 0, 10, Look);
}

SeenBox See(HWND box) {
  SeenBox seen;
  seen.caption = TextOf(box);
  seen.text = ItemText(box, 0xFFFF);
  seen.yes = GetDlgItem(box, IDYES) != nullptr;
  seen.no = GetDlgItem(box, IDNO) != nullptr;
  seen.cancel = GetDlgItem(box, IDCANCEL) != nullptr;
  seen.ok = GetDlgItem(box, IDOK) != nullptr;
  for (const int id : {IDYES, IDNO, IDCANCEL, IDOK}) {
    HWND button = GetDlgItem(box, id);
    if (button != nullptr && (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      seen.defaultButton = id;
  }
  if (HWND icon = IconOf(box)) {
    const auto shown = reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0));
    // LoadIconW gives the same shared handle each time for a system icon, so equal handles mean
    // the same icon.
    for (const LPCWSTR kind : {IDI_QUESTION, IDI_HAND, IDI_EXCLAMATION, IDI_ASTERISK})
      if (shown != nullptr && shown == LoadIconW(nullptr, kind)) seen.icon = kind;
  }
  return seen;
}

void PressIn(HWND box, int id) {
  HWND button = GetDlgItem(box, id);
  // Posted, so the timer callback can return before the box closes.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

Placed PlaceInClient(HWND control, HWND window) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
  const int dpi = DpiOf(window);
  return {MulDiv(r.left, 96, dpi), MulDiv(r.top, 96, dpi), MulDiv(r.right - r.left, 96, dpi),
          MulDiv(r.bottom - r.top, 96, dpi)};
}

FontSeen FontOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW look{};
  if (font == nullptr || GetObjectW(font, sizeof look, &look) == 0) return {"(none)", 0, false};
  const int dpi = DpiOf(control);
  // At 96 dpi a height of -16 becomes 16 * 72 / 96 = 12 points.
  return {Utf8(look.lfFaceName), static_cast<int>(std::lround(std::abs(look.lfHeight) * 72.0 / dpi)),
          look.lfWeight >= FW_BOLD};
}

COLORREF TextColourOf(HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  HWND parent = GetParent(control);
  wchar_t kind[16] = {};
  GetClassNameW(control, kind, 16);
  // A group box is of class Button too, but asks its parent for colours as a static control does.
  const bool button = lstrcmpiW(kind, L"Button") == 0 &&
                      (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX;
  SendMessageW(parent, button ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(control));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

}  // namespace qvr::win::test
