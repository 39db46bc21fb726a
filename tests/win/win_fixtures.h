// Helpers for the Windows window's tests: scripted dialogs that can act while a button's work
// runs, presses and keys as a person gives them, the messages run as the window's own loop
// runs them, and the boxes that a call opens found and answered while it waits.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <iterator>
#include <string>

#include "fixtures.h"
#include "win/main_window.h"
#include "win/window_look.h"

namespace qvr::win::test {

// Scripted answers, plus something to do at the moment the open-file dialog would open.
struct HookedDialogs : qvr::test::ScriptedDialogs {
  std::function<void()> atChooseFile;

  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override {
    if (atChooseFile) atChooseFile();
    return ScriptedDialogs::ChooseFile(type, title);
  }
};

// Scripted answers, while the failures of the buttons' work show in the window's own error
// box, as a person sees it.
struct ShownFailures : HookedDialogs {
  Dialogs* window = nullptr;
  void ErrorBox(const std::string& text, const std::string& file) override {
    HookedDialogs::ErrorBox(text, file);
    window->ErrorBox(text, file);
  }
  void FileErrorBox(const std::string& text, const std::string& file, const std::string& cause) override {
    causes.push_back(cause);
    HookedDialogs::ErrorBox(text, file);  // noted once; the window shows its own box
    window->FileErrorBox(text, file, cause);
  }
};

// Runs the messages that wait for this thread, keys through the window first as its message
// loop does.
inline void Pump(TMenyForm* window = nullptr) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (window != nullptr && window->TakeKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A click of the mouse in the middle of a control.
inline void Click(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(control, WM_LBUTTONUP, 0, at);
}

// The tool bar's button for the page of `tool` ("ToolButton1" ...), clicked.
inline void ClickTool(const TMenyForm& window, const char* tool) {
  const int index = tool[std::string("ToolButton").size()] - '1';
  RECT r{};
  SendMessageW(window.ToolBar(), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(window.ToolBar(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(window.ToolBar(), WM_LBUTTONUP, 0, at);
}

// Presses a page's push button as a person would: first its page's tool button.
inline void Press(TMenyForm& window, const char* tool, const char* button) {
  ClickTool(window, tool);
  Click(window.Control(button));
}

// A key pressed and let go on the control that has the focus, with Ctrl held down when asked,
// run through the window's loop.
inline void Key(TMenyForm& window, WORD key, bool control = false) {
  BYTE state[256];
  GetKeyboardState(state);
  if (control) {
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
  }
  HWND target = GetFocus() != nullptr ? GetFocus() : window.Handle();
  PostMessageW(target, WM_KEYDOWN, key, 1);
  if (key == VK_SPACE) PostMessageW(target, WM_CHAR, L' ', 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
  Pump(&window);
  if (control) {
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  }
}

// Runs `act` on the first dialog box of this thread that opens (a message box, an input box or
// the open-file dialog), while the call that opened it waits. `act` must close it.
void WhenOpen(std::function<void(HWND)> act);

// What a message box shows.
struct SeenBox {
  std::string caption, text;
  bool yes = false, no = false, cancel = false, ok = false;
  int defaultButton = 0;
  LPCWSTR icon = nullptr;  // IDI_QUESTION, IDI_HAND, IDI_EXCLAMATION, or nullptr for none
};
SeenBox See(HWND box);

// Presses the button `id` of a box.
void PressIn(HWND box, int id);

// The window's text of a control of a box.
inline std::string ItemText(HWND box, int id) { return TextOf(GetDlgItem(box, id)); }

// What the tooltip of `control` says; "" for none.
inline std::string TipOf(HWND tooltip, HWND control) {
  wchar_t text[1024] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return Utf8(text);
}

// A control's place in its window's client area, in the designed pixels.
struct Placed {
  int left, top, width, height;
};
Placed PlaceInClient(HWND control, HWND window);

// The face, height in points and weight of a control's font.
struct FontSeen {
  std::string face;
  int points;
  bool bold;
};
FontSeen FontOf(HWND control);

// The text colour a control is painted in, as its parent sets it.
COLORREF TextColourOf(HWND control);

}  // namespace qvr::win::test
