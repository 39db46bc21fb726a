#include "win/text_view.h"

#include <algorithm>

#include "win/resource_ids.h"
#include "win/window_look.h"

namespace qvr::win {

namespace {

// The size the box opens at, and the smallest it may be made, in pixels at 96 dpi.
constexpr SIZE kOpenSize{560, 420};
constexpr SIZE kSmallest{260, 160};
constexpr int kMargin = 8;  // around the text and the button, in pixels at 96 dpi

struct ViewState {
  const std::wstring* title;
  const std::wstring* text;
  HFONT font = nullptr;
  std::wstring saved = {};  // the editor's text when the person saved it
};

HFONT FixedFont(int dpi) {
  return CreateFontW(-MulDiv(9, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
}

// The text fills the box but for a margin and the row of its buttons at the bottom right: Close,
// or Save and Cancel.
void Lay(HWND dialog) {
  RECT inside;
  GetClientRect(dialog, &inside);
  const int dpi = DpiOf(dialog);
  const int margin = Scaled(kMargin, dpi);
  int right = inside.right - margin;
  int buttonTop = inside.bottom - margin;
  for (const int id : {IDCANCEL, IDOK}) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) continue;
    RECT r;
    GetWindowRect(button, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    buttonTop = inside.bottom - margin - height;
    SetWindowPos(button, nullptr, right - width, buttonTop, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    right -= width + Scaled(kMargin / 2 + 2, dpi);
  }
  SetWindowPos(GetDlgItem(dialog, QVR_IDC_VIEW_TEXT), nullptr, margin, margin,
               std::max<int>(0, inside.right - 2 * margin), std::max<int>(0, buttonTop - 2 * margin),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Opens at its size, centred on the window that owns it, and kept on the screen.
void Place(HWND dialog) {
  const int dpi = DpiOf(dialog);
  const int width = Scaled(kOpenSize.cx, dpi);
  const int height = Scaled(kOpenSize.cy, dpi);
  RECT owner;
  HWND parent = GetWindow(dialog, GW_OWNER);
  if (parent == nullptr || !GetWindowRect(parent, &owner)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &owner, 0);
  MONITORINFO monitor{sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromRect(&owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const int left = std::clamp<int>((owner.left + owner.right - width) / 2, work.left,
                                   std::max<int>(work.left, work.right - width));
  const int top = std::clamp<int>((owner.top + owner.bottom - height) / 2, work.top,
                                  std::max<int>(work.top, work.bottom - height));
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetTextFont(HWND dialog, ViewState& state) {
  HFONT font = FixedFont(DpiOf(dialog));
  SendMessageW(GetDlgItem(dialog, QVR_IDC_VIEW_TEXT), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (state.font != nullptr) DeleteObject(state.font);
  state.font = font;
}

INT_PTR CALLBACK ViewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<ViewState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<ViewState*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SetWindowTextW(dialog, state->title->c_str());
      // The program's own picture in the title bar, not the system's blank one.
      const int icon = GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(DpiOf(dialog)));
      SendMessageW(dialog, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QVR_IDI_PROGRAM),
                                                       IMAGE_ICON, icon, icon, LR_SHARED)));
      HWND edit = GetDlgItem(dialog, QVR_IDC_VIEW_TEXT);
      SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // as long as the text is
      SetTextFont(dialog, *state);
      SetWindowTextW(edit, state->text->c_str());
      Place(dialog);
      Lay(dialog);
      // The keyboard starts in the text, at its top, with nothing chosen.
      SetFocus(edit);
      SendMessageW(edit, EM_SETSEL, 0, 0);
      return FALSE;  // the focus is set
    }
    case WM_SIZE:
      Lay(dialog);
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto* sizes = reinterpret_cast<MINMAXINFO*>(lParam);
      const int dpi = DpiOf(dialog);
      sizes->ptMinTrackSize = {Scaled(kSmallest.cx, dpi), Scaled(kSmallest.cy, dpi)};
      return TRUE;
    }
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      if (state != nullptr) SetTextFont(dialog, *state);
      SetWindowPos(dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    }
    case WM_COMMAND:
      // The view's Close, Escape, Enter and the close box; the editor's Save, and Escape or the
      // close box as Cancel.
      if (LOWORD(wParam) == IDOK && GetDlgItem(dialog, IDOK) != nullptr) {
        state->saved = Wide(TextOf(GetDlgItem(dialog, QVR_IDC_VIEW_TEXT)));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (state != nullptr && state->font != nullptr) DeleteObject(state->font);
      if (state != nullptr) state->font = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// A multiline edit box breaks its lines at CR LF only.
std::wstring WithWindowsLineEnds(const std::string& text) {
  std::wstring lines;
  const std::wstring wide = Wide(text);
  lines.reserve(wide.size() + wide.size() / 16);
  for (size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) lines += L'\r';
    lines += wide[i];
  }
  return lines;
}

std::string WithLineEndsOf(const std::string& original, const std::wstring& shown) {
  const std::string text = Utf8(shown);
  if (original.find("\r\n") != std::string::npos) return text;
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return lines;
}

std::optional<std::string> EditTextBox(HWND owner, const std::string& title, const std::string& text) {
  const std::wstring caption = Wide(title);
  const std::wstring lines = WithWindowsLineEnds(text);
  ViewState state{&caption, &lines};
  if (DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QVR_IDD_TEXT_EDIT), owner, ViewProc,
                      reinterpret_cast<LPARAM>(&state)) != IDOK)
    return std::nullopt;
  return WithLineEndsOf(text, state.saved);
}

void ShowTextView(HWND owner, const std::string& title, const std::string& text) {
  const std::wstring caption = Wide(title);
  const std::wstring lines = WithWindowsLineEnds(text);
  ViewState state{&caption, &lines};
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QVR_IDD_TEXT_VIEW), owner, ViewProc,
                  reinterpret_cast<LPARAM>(&state));
}

}  // namespace qvr::win
