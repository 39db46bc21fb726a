// The plain pieces both Windows windows are made of: a control made at its designed place,
// known by its designer name, and put at its place again when the window's scale changes.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/button_list.h"

namespace qvr::win {

// The window procedure's work for a window whose messages an object handles: the object comes
// with WM_NCCREATE's creation parameter, is kept in the window's user data, learns its window
// in `handle`, and is let go at WM_NCDESTROY, so no message reaches an object that is gone.
template <class Owner>
LRESULT ForwardToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam, HWND Owner::*handle,
                       LRESULT (Owner::*handler)(UINT, WPARAM, LPARAM)) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->*handle = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->*handle = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return (self->*handler)(message, wParam, lParam);
}

// What both windows do with WM_ACTIVATE and WM_SETFOCUS: the keyboard goes back to the control
// it left (kept in `lastFocus` while the window is inactive), else to the first of the tab
// order. True when `message` was handled and the window procedure answers 0.
bool KeepFocus(HWND window, UINT message, WPARAM wParam, HWND& lastFocus);

class Controls {
 public:
  // Makes a child control of `parent` at `place` (in the parent's client area, as designed)
  // with the text `text`, and keeps its name.
  HWND Make(HWND parent, const char* name, const wchar_t* kind, std::wstring_view text, DWORD style,
            const Place& place, int id, DWORD exStyle = 0);
  // The control called `name`; nullptr when there is none.
  HWND Find(std::string_view name) const;
  // Puts every control at its place for the scale `dpi`, with `plain` or `bold` as its font.
  // A control that is as large as its text is measured again in that font: text does not grow
  // in step with the scale, and a font that Windows put in place of Tahoma has widths of its
  // own.
  void Lay(int dpi, HFONT plain, HFONT bold) const;
  void SetBold(HWND control);
  void SetPlace(HWND control, const Place& place);
  // `control` is as large as its one line of text; with `follows`, it starts a small gap to
  // the right of that control, on its line.
  void FitToText(HWND control, HWND follows = nullptr);
  // `control` keeps its designed place, made wider when its one line of text needs more (a
  // centred text about its middle, any other to the right), as far as its parent's inside
  // allows.
  void WidenToText(HWND control);

 private:
  enum class Fit { Designed, Text, Widened };
  struct Entry {
    std::string name;
    HWND window;
    Place place;
    bool bold;
    Fit fit = Fit::Designed;
    HWND follows = nullptr;
  };
  Entry* EntryOf(HWND control);
  std::vector<Entry> entries_;
};

// A group box that holds controls of its own, as the pages and the skills do: what its
// controls tell their parent it passes on to its own, and its inside is painted in its
// parent's colour. Tab goes into it.
HWND MakeGroup(Controls& controls, HWND parent, const char* name, std::string_view caption, const Place& place,
               bool visible);

// The push button a press of Enter goes to: the focused one, when the focus is on a push
// button of `window`.
HWND FocusedPushButton(HWND window);

// Presses `button` as a click on it would, and says whether it was a button to press.
bool Press(HWND button);

// A tooltip of `tooltip` on `control`, showing `text`; an empty one shows nothing.
void AddTip(HWND tooltip, HWND control, std::wstring_view text);

// The tooltip of `control`, made by AddTip, shows `text` from now on.
void SetTip(HWND tooltip, HWND control, std::wstring_view text);

// A list of rows in columns (a report view) named `name`, with the headings `columns`: a row
// is chosen whole, and a cell's text that is cut shows whole in a tip.
HWND MakeReportList(Controls& controls, HWND page, const char* name, const Place& place, int id,
                    std::span<const char* const> columns);

// A one-line static text that cuts its text with an ellipsis where it does not fit (made with
// SS_ENDELLIPSIS or SS_PATHELLIPSIS, and SS_NOTIFY so that its tooltip sees the mouse) gets
// `text`; its tooltip shows it whole while it is cut.
void SetLineText(HWND line, HWND tooltip, std::wstring_view text);
// After a change of font or size: the tooltip follows whether the line's text is cut now.
void RefitLineTip(HWND line, HWND tooltip);

// The size of `text` on one line in `font`, in the monitor's pixels.
SIZE TextExtent(HWND window, HFONT font, std::wstring_view text);

}  // namespace qvr::win
