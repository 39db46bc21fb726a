// Drives the real qvrstuff.exe as a person would, from outside its process: it starts on the
// About page at its designed size, Ctrl+1 to Ctrl+3 show the other pages, an input box closed
// with Escape says "Operation Cancelled", two buttons change the league and Ctrl+Z takes the
// last change back, the History page (Ctrl+5) lists the changes and Enter on one shows what
// it did, the Season page (Ctrl+6) makes the year's first step and shows it done, its recipe
// opens in an editor, and "Modify Skills" opens the open-file dialog and then the skill window.
// A picture of each is saved for people to look at, its size checked. With --installer it goes through the installer's pages instead, installing into
// INSTALL-FOLDER, and through the uninstaller's, with a picture of each page.
// Usage: qvrstuff_shots QVRSTUFF.EXE PICTURE-FOLDER LEAGUE-FOLDER [NAME-SUFFIX]
//        qvrstuff_shots --installer SETUP.EXE PICTURE-FOLDER INSTALL-FOLDER
// NAME-SUFFIX ends every picture's name (as "-144dpi" for a run at that scale).
// Ends with "N passed, N failed".
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "screen_picture.h"

namespace {

using qvr::win::test::PictureSize;
using qvr::win::test::SaveWindowPicture;

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
  std::fflush(stdout);
  (ok ? passed : failed)++;
}

std::string Narrow(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(), length, nullptr, nullptr);
  text.resize(static_cast<size_t>(length > 0 ? length - 1 : 0));
  return text;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// Waits up to ten seconds for `found` to give a window.
HWND WaitFor(const std::function<HWND()>& found) {
  for (int i = 0; i < 200; ++i) {
    if (HWND window = found()) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

DWORD program = 0;

// A shown top-level window of the program with the class `kind`.
HWND ProgramWindow(const wchar_t* kind) {
  struct Search {
    const wchar_t* kind;
    HWND found;
  } search{kind, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (process == program && IsWindowVisible(window) && lstrcmpW(name, s->kind) == 0) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The shown group box of the main window that is a page.
std::wstring ShownPage(HWND main) {
  std::wstring shown;
  for (HWND child = GetWindow(main, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (lstrcmpiW(name, L"Button") == 0 && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
        IsWindowVisible(child))
      shown += TextOf(child);
  }
  return shown;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
  struct Search {
    const std::wstring* text;
    HWND found;
  } search{&text, nullptr};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (TextOf(window) == *s->text) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Keys(std::vector<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::wstring folder;
std::wstring suffix;

// The main window's inside, as designed.
constexpr SIZE kClient{386, 362};

// Saves a picture of `window` as NAME.png and checks that it has the window's size, that it is
// painted (a dialog that lists a folder's files may take seconds to show) and, where given,
// that its inside has the designed size.
void Picture(HWND window, const char* name, SIZE client = {0, 0}) {
  const std::wstring path = folder + L"\\" + std::wstring(name, name + strlen(name)) + suffix + L".png";
  SIZE size{};
  bool saved = false, drawn = false;
  for (int tries = 0; tries < 20 && !drawn; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // painted
    saved = SaveWindowPicture(window, path, size, &drawn);
  }
  const SIZE written = PictureSize(path);
  Check(saved && written.cx == size.cx && written.cy == size.cy && size.cx > 0,
        std::string(name) + ".png saved, " + std::to_string(written.cx) + " x " + std::to_string(written.cy));
  RECT frame{};
  GetWindowRect(window, &frame);
  Check(drawn, std::string(name) + ".png shows the window painted, at " + std::to_string(frame.left) + ", " +
                   std::to_string(frame.top) + " to " + std::to_string(frame.right) + ", " + std::to_string(frame.bottom));
  if (client.cx > 0) {
    RECT r;
    GetClientRect(window, &r);
    const int dpi = static_cast<int>(GetDpiForWindow(window));
    Check(r.right == MulDiv(client.cx, dpi, 96) && r.bottom == MulDiv(client.cy, dpi, 96) &&
              size.cx >= r.right && size.cy >= r.bottom,
          std::string(name) + ": inside " + std::to_string(r.right) + " x " + std::to_string(r.bottom));
  }
}

// Chooses `file` in the open-file dialog that is open.
bool ChooseInDialog(const std::wstring& file, const char* picture = nullptr) {
  HWND dialog = WaitFor([] { return ProgramWindow(L"#32770"); });
  if (dialog == nullptr) return false;
  if (picture != nullptr) Picture(dialog, picture);
  // The name box: in a combo box in the dialogs of today, an edit box in older ones.
  HWND name = GetDlgItem(dialog, 0x47C);
  if (name == nullptr) name = GetDlgItem(dialog, 0x480);
  if (name == nullptr) return false;
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return WaitFor([dialog] { return IsWindow(dialog) ? nullptr : GetDesktopWindow(); }) != nullptr;
}

void Front(HWND window) {
  SetForegroundWindow(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// --- The installer -------------------------------------------------------------------------

// A shown dialog of any process whose caption holds `words`.
HWND DialogCalled(const std::wstring& words) {
  struct Search {
    const std::wstring* words;
    HWND found;
  } search{&words, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0 &&
            TextOf(window).find(*s->words) != std::wstring::npos) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The page an installer's window shows: the dialog inside it.
HWND PageOf(HWND outer) {
  for (HWND child = GetWindow(outer, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(child)) return child;
  }
  return nullptr;
}

// The first child of `parent` of the class `kind` whose text starts with `start`.
HWND ChildOfKind(HWND parent, const wchar_t* kind, const std::wstring& start = {}) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (lstrcmpiW(name, kind) == 0 && TextOf(child).rfind(start, 0) == 0) return child;
  }
  return nullptr;
}

// Presses the button `id` of the installer's window and waits for the next page.
HWND NextPage(HWND outer, HWND page, int id = IDOK) {
  PostMessageW(outer, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(outer, id)));
  return WaitFor([&] {
    HWND now = PageOf(outer);
    return now != nullptr && now != page ? now : nullptr;
  });
}

// Sends a tree view of another process a message that takes a pointer to `data`: the data
// goes to and comes back from memory of that process.
template <class T>
bool SendToTree(HWND list, UINT message, WPARAM wParam, T& data, void* extra = nullptr, size_t extraSize = 0) {
  DWORD owner = 0;
  GetWindowThreadProcessId(list, &owner);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner);
  if (process == nullptr) return false;
  auto* there = static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof data + extraSize, MEM_COMMIT, PAGE_READWRITE));
  bool ok = there != nullptr;
  if (ok && extra != nullptr) {
    // The text buffer of a TVITEMW lies after it.
    reinterpret_cast<TVITEMW&>(data).pszText = reinterpret_cast<wchar_t*>(there + sizeof data);
  }
  ok = ok && WriteProcessMemory(process, there, &data, sizeof data, nullptr) &&
       SendMessageW(list, message, wParam, reinterpret_cast<LPARAM>(there)) != 0 &&
       ReadProcessMemory(process, there, &data, sizeof data, nullptr) &&
       (extra == nullptr || ReadProcessMemory(process, there + sizeof data, extra, extraSize, nullptr));
  if (there != nullptr) VirtualFreeEx(process, there, 0, MEM_RELEASE);
  CloseHandle(process);
  return ok;
}

// Every component's name on the components page is inside its list.
void CheckComponentNames(HWND page) {
  HWND list = ChildOfKind(page, L"SysTreeView32");
  if (list == nullptr) {
    Check(false, "the components page has its list");
    return;
  }
  RECT inside;
  GetClientRect(list, &inside);
  int names = 0;
  bool fit = true;
  std::string shown;
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(list, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item != nullptr;
       item = reinterpret_cast<HTREEITEM>(SendMessageW(list, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    RECT r{};
    std::memcpy(&r, &item, sizeof item);  // the message takes the item in the rectangle
    wchar_t text[128] = {};
    TVITEMW about{};
    about.mask = TVIF_TEXT;
    about.hItem = item;
    about.cchTextMax = 128;
    const bool read = SendToTree(list, TVM_GETITEMRECT, TRUE, r) && SendToTree(list, TVM_GETITEMW, 0, about, text, sizeof text);
    shown += " \"" + Narrow(text) + "\" " + std::to_string(r.right) + "/" + std::to_string(inside.right);
    fit = fit && read && r.right > r.left && r.right <= inside.right;
    ++names;
  }
  Check(names == 2 && fit, "every component's name fits its list:" + shown);
}

void ShootInstaller(const std::wstring& setup, const std::wstring& target) {
  std::wstring command = L"\"" + setup + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &started)) {
    Check(false, "the installer starts");
    return;
  }
  program = started.dwProcessId;
  HWND outer = WaitFor([] { return ProgramWindow(L"#32770"); });
  HWND page = outer != nullptr ? WaitFor([outer] { return PageOf(outer); }) : nullptr;
  Check(page != nullptr && ChildOfKind(page, L"Static", L"Welcome to QVRStuff") != nullptr,
        "the installer opens on its welcome page");
  if (page != nullptr) {
    Picture(outer, "setup-1-welcome");
    page = NextPage(outer, page);
    HWND licence = nullptr;
    for (HWND child = page != nullptr ? GetWindow(page, GW_CHILD) : nullptr; child != nullptr && licence == nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[32] = {};
      GetClassNameW(child, name, 32);
      if (_wcsnicmp(name, L"RichEdit", 8) == 0) licence = child;
    }
    // Asked of the control itself: GetWindowText gives no control's text across processes.
    wchar_t shown[64] = {};
    if (licence != nullptr) SendMessageW(licence, WM_GETTEXT, std::size(shown), reinterpret_cast<LPARAM>(shown));
    Check(std::wstring(shown).rfind(L"MIT License", 0) == 0, "then the licence page, with the MIT licence");
    if (page != nullptr) {
      Picture(outer, "setup-2-licence");
      page = NextPage(outer, page);
    }
    // What to install comes before where, as installers ask it.
    if (page != nullptr && ChildOfKind(page, L"SysTreeView32") != nullptr) {
      CheckComponentNames(page);
      Picture(outer, "setup-3-components");
      page = NextPage(outer, page);
    } else {
      Check(false, "then the components page");
      page = nullptr;
    }
    HWND where = page != nullptr ? ChildOfKind(page, L"Edit") : nullptr;
    Check(where != nullptr, "then the folder page");
    // The last page before the files are installed: its button installs them.
    Check(where != nullptr && TextOf(GetDlgItem(outer, IDOK)) == L"&Install", "whose button says Install");
    if (where != nullptr) {
      SendMessageW(where, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
      Picture(outer, "setup-4-folder");
      PostMessageW(outer, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(outer, IDOK)));
      // The files are installed, and the last page follows by itself.
      HWND finish = WaitFor([outer] {
        HWND now = PageOf(outer);
        return now != nullptr && ChildOfKind(now, L"Button", L"&Run") != nullptr ? now : nullptr;
      });
      Check(finish != nullptr, "the install ends on the finish page");
      if (finish != nullptr) {
        Picture(outer, "setup-5-finish");
        // Not started: the pictures are of the installer alone.
        SendMessageW(ChildOfKind(finish, L"Button", L"&Run"), BM_SETCHECK, BST_UNCHECKED, 0);
        PostMessageW(outer, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(outer, IDOK)));
      }
    }
  }
  const bool ended = WaitForSingleObject(started.hProcess, 20000) == WAIT_OBJECT_0;
  Check(ended, "the installer ends");
  if (!ended) TerminateProcess(started.hProcess, 1);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);

  // The uninstaller runs on from a copy of itself: its window is found by its caption.
  std::wstring uninstall = L"\"" + target + L"\\uninstall.exe\"";
  PROCESS_INFORMATION removing{};
  if (!CreateProcessW(nullptr, uninstall.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &removing)) {
    Check(false, "the uninstaller starts");
    return;
  }
  CloseHandle(removing.hProcess);
  CloseHandle(removing.hThread);
  HWND remover = WaitFor([] { return DialogCalled(L"Uninstall"); });
  Check(remover != nullptr, "the uninstaller opens");
  if (remover != nullptr) {
    WaitFor([remover] { return PageOf(remover); });
    Picture(remover, "uninstall-1-confirm");
    PostMessageW(remover, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(remover, IDOK)));
    // Done, it waits to be closed.
    const bool done = WaitFor([remover] {
      HWND close = GetDlgItem(remover, IDOK);
      return close != nullptr && IsWindowEnabled(close) && TextOf(close) == L"&Close" ? close : nullptr;
    }) != nullptr;
    Check(done, "the uninstaller takes it away");
    if (done) {
      Picture(remover, "uninstall-2-done");
      PostMessageW(remover, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(remover, IDOK)));
    }
    Check(WaitFor([remover] { return IsWindow(remover) ? nullptr : GetDesktopWindow(); }) != nullptr,
          "and closes");
  }
}

// --- The History page --------------------------------------------------------------------

// Answers the box the program shows next with `button`; false when none shows.
bool Answer(int button, const std::string& what) {
  HWND box = WaitFor([] { return ProgramWindow(L"#32770"); });
  if (box == nullptr) {
    Check(false, what);
    return false;
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  return WaitFor([box] { return IsWindow(box) ? nullptr : GetDesktopWindow(); }) != nullptr;
}

// The hint line: the one text of the main window that no page holds.
HWND HintLine(HWND main) {
  for (HWND child = GetWindow(main, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (lstrcmpiW(name, L"Static") == 0) return child;
  }
  return nullptr;
}

std::wstring HintOf(HWND main) {
  HWND line = HintLine(main);
  return line != nullptr ? TextOf(line) : std::wstring();
}

// The hint line holds all of its text: every line of it, in the window's font (Tahoma 8 point
// at its scale: a font of the program's own is not this program's to draw with), within its
// inside.
bool HintWhole(HWND main) {
  HWND line = HintLine(main);
  if (line == nullptr) return false;
  RECT inside;
  GetClientRect(line, &inside);
  const std::wstring text = HintOf(main);
  HDC dc = GetDC(line);
  HFONT font = CreateFontW(-MulDiv(8, static_cast<int>(GetDpiForWindow(main)), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, L"Tahoma");
  const HGDIOBJ old = SelectObject(dc, font);
  RECT needed{0, 0, inside.right, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(line, dc);
  return needed.bottom <= inside.bottom && needed.right <= inside.right;
}

// The text of a control of another process, which GetWindowText does not give.
std::wstring AskedText(HWND control) {
  std::vector<wchar_t> text(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1);
  SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

// 0-hits and Contract & Age change the league, Ctrl+Z takes the second back: the History page
// lists them after the league's making, and what Contract & Age did shows in its own view.
void ShootHistory(HWND main, const std::wstring& league) {
  Front(main);
  Keys({VK_CONTROL, '2'});
  WaitFor([&] { return ShownPage(main) == L"Roster Operations" ? main : nullptr; });
  PostMessageW(ChildWithText(main, L"0-hits"), BM_CLICK, 0, 0);
  Check(ChooseInDialog(league + L"\\league.ros"), "0-hits takes the roster");
  const bool said = WaitFor([&] { return HintOf(main).rfind(L"league.ros: ", 0) == 0 ? main : nullptr; }) != nullptr;
  Check(said, "the hint line says what 0-hits changed: " + Narrow(HintOf(main)));
  Check(HintWhole(main), "the hint line shows all of it");
  Picture(main, "win-main-hint", kClient);
  PostMessageW(ChildWithText(main, L"Contract && Age"), BM_CLICK, 0, 0);
  Check(ChooseInDialog(league + L"\\league.ros"), "Contract & Age takes the roster");
  Check(Answer(IDYES, "the age question") && Answer(IDYES, "the contract question"), "ages and contracts go up");
  WaitFor([&] { return HintOf(main).find(L"Ctrl+Z") != std::wstring::npos && IsWindowEnabled(main) ? main : nullptr; });
  Front(main);
  Keys({VK_CONTROL, 'Z'});
  Check(Answer(IDYES, "Ctrl+Z asks"), "Ctrl+Z asks, and takes Contract & Age back");
  const bool back = WaitFor([&] { return HintOf(main).rfind(L"Taken back: ", 0) == 0 ? main : nullptr; }) != nullptr;
  Check(back, "the hint line says what was taken back: " + Narrow(HintOf(main)));

  Front(main);
  Keys({VK_CONTROL, '5'});
  const bool shown = WaitFor([&] { return ShownPage(main) == L"History of the League" ? main : nullptr; }) != nullptr;
  Check(shown, "Ctrl+5 shows the History page");
  HWND list = nullptr;
  EnumChildWindows(
      main,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpiW(name, WC_LISTVIEWW) != 0) return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&list));
  // The league's making by sample-league is its first change.
  Check(list != nullptr && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 4,
        "it lists the league's making and the three changes");
  // The list has the keyboard, after the league's box and its folder button: the change
  // before the newest, and what it did.
  Keys({VK_TAB});
  Keys({VK_TAB});
  Keys({VK_DOWN});
  Picture(main, "win-main-history", kClient);
  Keys({VK_RETURN});
  HWND view = WaitFor([] { return ProgramWindow(L"#32770"); });
  Check(view != nullptr && Narrow(TextOf(view)) == "What changed: change 3", "Enter shows what change 3 did");
  if (view != nullptr) {
    HWND text = ChildOfKind(view, L"Edit");
    Check(text != nullptr && AskedText(text).find(L"Age") != std::wstring::npos, "its records, ages among them");
    Picture(view, "win-what-changed");
    Front(view);
    Keys({VK_ESCAPE});
    Check(WaitFor([view] { return IsWindow(view) ? nullptr : GetDesktopWindow(); }) != nullptr, "Escape closes it");
  }
}

// Presses the button `caption` of the page that Ctrl and `page` show, chooses `file` and
// answers each box it shows next with the button of `answers`, in order; false when one of
// them does not come.
bool PressThrough(HWND main, WORD page, const wchar_t* caption, const std::wstring& file, std::vector<int> answers) {
  Front(main);
  Keys({VK_CONTROL, page});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  PostMessageW(ChildWithText(main, caption), BM_CLICK, 0, 0);
  if (!ChooseInDialog(file)) return false;
  for (const int button : answers)
    if (!Answer(button, Narrow(caption) + " asks")) return false;
  return WaitFor([&] { return IsWindowEnabled(main) ? main : nullptr; }) != nullptr;
}

// Development says on the hint line what it made, whole; a failure names the file and why; and
// with ten changes the History page shows every one of them.
void ShootWords(HWND main, const std::wstring& league) {
  Check(PressThrough(main, '2', L"Development", league + L"\\league.ros", {IDOK, IDNO, IDNO}),
        "Development develops the league");
  Check(HintOf(main).find(L"RERATES.ROS: ") != std::wstring::npos, "the hint line says what Development made: " +
                                                                         Narrow(HintOf(main)));
  Check(HintWhole(main), "the hint line shows all of it");
  Picture(main, "win-hint-development", kClient);

  // A roster without its team file: To XML fails, and its box names the team file.
  CopyFileW((league + L"\\league.ros").c_str(), (league + L"\\lonely.ros").c_str(), FALSE);
  Front(main);
  Keys({VK_CONTROL, '1'});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  PostMessageW(ChildWithText(main, L"To XML"), BM_CLICK, 0, 0);
  Check(ChooseInDialog(league + L"\\lonely.ros"), "To XML takes the roster");
  HWND box = WaitFor([] { return ProgramWindow(L"#32770"); });
  Check(box != nullptr && ChildWithText(box, L"File not found.\n\nThe team file lonely.tms is missing beside lonely.ros.\n" +
                                                  league + L"\\lonely.tms") != nullptr,
        "the error box names the file and why");
  if (box != nullptr) {
    Picture(box, "win-error-box");
    Answer(IDOK, "the error box closes");
  }
  DeleteFileW((league + L"\\lonely.ros").c_str());

  Check(PressThrough(main, '1', L"Awards", league + L"\\league.ros", {IDOK}), "Awards");
  Check(PressThrough(main, '2', L"Holdouts", league + L"\\league.ros", {IDNO, IDNO}), "Holdouts");
  Check(PressThrough(main, '2', L"Contract && Age", league + L"\\league.ros", {IDYES, IDYES}), "Contract & Age");
  Check(PressThrough(main, '1', L"Rookie-games", league + L"\\league.ros", {IDOK}), "Rookie-games");
  Check(PressThrough(main, '1', L"Output Nation", league + L"\\league.ros", {IDOK}), "Output Nation");
  Front(main);
  Keys({VK_CONTROL, '5'});
  WaitFor([&] { return ShownPage(main) == L"History of the League" ? main : nullptr; });
  HWND list = nullptr;
  EnumChildWindows(
      main,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpiW(name, WC_LISTVIEWW) != 0) return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&list));
  const auto rows = list != nullptr ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
  const auto shown = list != nullptr ? static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)) : 0;
  Check(rows == 10 && shown >= rows, "ten changes, every one of them in view: " + std::to_string(rows) + " of " +
                                         std::to_string(shown));
  Picture(main, "win-history-ten-changes", kClient);

  // Development, picked with the keyboard: the hint line says it whole, its files too.
  if (list != nullptr) {
    // The page's first control has the keyboard: the league's box, its folder button, the list.
    Front(main);
    Keys({VK_CONTROL, '5'});
    Keys({VK_TAB});
    Keys({VK_TAB});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int row = 0; row < 5; ++row) Keys({VK_DOWN});
    const bool said = WaitFor([&] { return HintOf(main).rfind(L"Change 5: Development: league.ros -- ", 0) == 0 ? main
                                                                                                                : nullptr; }) != nullptr;
    Check(said && HintOf(main).find(L"RERATES.ROS: new, ") != std::wstring::npos,
          "the hint line says the change picked whole: " + Narrow(HintOf(main)));
    Check(HintWhole(main), "the hint line shows all of it");
    Picture(main, "win-history-change-picked", kClient);
  }
}

// --- The Season page ------------------------------------------------------------------------

// The text of a cell of a list view of another process, asked in memory of that process.
std::wstring RemoteCell(HWND list, int row, int column) {
  DWORD owner = 0;
  GetWindowThreadProcessId(list, &owner);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner);
  if (process == nullptr) return {};
  constexpr int kLength = 512;
  auto* there = static_cast<char*>(
      VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kLength * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
  wchar_t text[kLength] = {};
  if (there != nullptr) {
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kLength;
    item.pszText = reinterpret_cast<wchar_t*>(there + sizeof item);
    if (WriteProcessMemory(process, there, &item, sizeof item, nullptr) &&
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(there)) >= 0)
      ReadProcessMemory(process, there + sizeof item, text, sizeof text - sizeof(wchar_t), nullptr);
    VirtualFreeEx(process, there, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

// The shown list view of the main window.
HWND ShownList(HWND main) {
  HWND list = nullptr;
  EnumChildWindows(
      main,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpiW(name, WC_LISTVIEWW) != 0 || !IsWindowVisible(child)) return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&list));
  return list;
}

// Ctrl+6 shows the year of the league; Do next has qvr.exe make its first step, which the list
// then shows done; the recipe opens in its editor, which Escape closes.
void ShootSeason(HWND main) {
  Front(main);
  Keys({VK_CONTROL, '6'});
  const bool shown = WaitFor([&] { return ShownPage(main) == L"The League's Year" ? main : nullptr; }) != nullptr;
  Check(shown, "Ctrl+6 shows the Season page");
  HWND list = ShownList(main);
  const auto rows = list != nullptr ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
  Check(rows > 3 && RemoteCell(list, 0, 1) == L"not yet", "it lists the year's steps, none done yet: " +
                                                              std::to_string(rows) + " steps");
  PostMessageW(ChildWithText(main, L"Do next"), BM_CLICK, 0, 0);
  HWND said = WaitFor([] { return ProgramWindow(L"#32770"); });
  Check(said != nullptr && Narrow(TextOf(said)) == "The league's year", "Do next shows what qvr said");
  if (said != nullptr) {
    Picture(said, "win-season-next");
    Front(said);
    Keys({VK_ESCAPE});
    WaitFor([said] { return IsWindow(said) ? nullptr : GetDesktopWindow(); });
  }
  WaitFor([&] { return IsWindowEnabled(main) ? main : nullptr; });
  const std::wstring state = list != nullptr ? RemoteCell(list, 0, 1) : L"";
  Check(state.rfind(L"done, change ", 0) == 0, "the first step is done: " + Narrow(state));
  Front(main);
  Picture(main, "win-main-season", kClient);

  PostMessageW(ChildWithText(main, L"Edit recipe..."), BM_CLICK, 0, 0);
  HWND editor = WaitFor([] { return ProgramWindow(L"#32770"); });
  Check(editor != nullptr && Narrow(TextOf(editor)).rfind("The league's recipe: ", 0) == 0,
        "Edit recipe opens the recipe");
  if (editor != nullptr) {
    HWND text = ChildOfKind(editor, L"Edit");
    Check(text != nullptr && AskedText(text).find(L"# Awards: suggestions for the vote\r\n") != std::wstring::npos,
          "its steps, each on a line of its own");
    Picture(editor, "win-season-recipe");
    Front(editor);
    Keys({VK_ESCAPE});
    Check(WaitFor([editor] { return IsWindow(editor) ? nullptr : GetDesktopWindow(); }) != nullptr,
          "Escape closes it");
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool installer = argc == 5 && lstrcmpW(argv[1], L"--installer") == 0;
  if (!installer && argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: qvrstuff_shots QVRSTUFF.EXE PICTURE-FOLDER LEAGUE-FOLDER [NAME-SUFFIX]\n"
                 "       qvrstuff_shots --installer SETUP.EXE PICTURE-FOLDER INSTALL-FOLDER\n");
    return 2;
  }
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (installer) {
    folder = argv[3];
    CreateDirectoryW(folder.c_str(), nullptr);
    ShootInstaller(argv[2], argv[4]);
    std::printf("shots: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
  }
  folder = argv[2];
  const std::wstring league = argv[3];
  if (argc == 5) suffix = argv[4];
  CreateDirectoryW(folder.c_str(), nullptr);

  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" \"" + league + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &started)) {
    Check(false, "qvrstuff.exe starts");
    std::printf("shots: %d passed, %d failed\n", passed, failed);
    return 1;
  }
  program = started.dwProcessId;
  WaitForInputIdle(started.hProcess, 20000);

  HWND main = WaitFor([] { return ProgramWindow(L"QVRStuffMain"); });
  Check(main != nullptr, "the main window shows");
  if (main != nullptr) {
    Check(Narrow(TextOf(main)) == "QVRStuff", "its caption is QVRStuff");
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    Check((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0 && (style & WS_SYSMENU) != 0,
          "fixed size, a close box and no minimise or maximise");
    Check(ShownPage(main) == L"About QVR Stuff" && ChildWithText(main, L"1.31") != nullptr,
          "it starts on the About page with the version");
    Front(main);
    Picture(main, "win-main-about", kClient);

    const struct {
      WORD key;
      const wchar_t* page;
      const char* picture;
    } pages[] = {{'1', L"Outputs", "win-main-outputs"},
                 {'2', L"Roster Operations", "win-main-roster"},
                 {'3', L"DRS Operations (Database)", "win-main-database"}};
    for (const auto& page : pages) {
      Front(main);
      Keys({VK_CONTROL, page.key});
      const bool shown = WaitFor([&] { return ShownPage(main) == page.page ? main : nullptr; }) != nullptr;
      Check(shown, "Ctrl+" + std::string(1, static_cast<char>(page.key)) + " shows " + Narrow(page.page));
      Picture(main, page.picture, kClient);
    }

    // An input box, closed with Escape: the year box cancels.
    Front(main);
    Keys({VK_CONTROL, '1'});
    WaitFor([&] { return ShownPage(main) == L"Outputs" ? main : nullptr; });
    PostMessageW(ChildWithText(main, L"Stats-> CSV"), BM_CLICK, 0, 0);
    Check(ChooseInDialog(league + L"\\league.ros", "win-open-dialog"), "the open-file dialog takes a roster");
    HWND box = WaitFor([] { return ProgramWindow(L"#32770"); });
    Check(box != nullptr && Narrow(TextOf(box)) == "Enter the year for this season.", "the year's input box opens");
    if (box != nullptr) {
      Picture(box, "win-input-box");
      Front(box);
      Keys({VK_ESCAPE});
      HWND message = WaitFor([box] {
        HWND next = ProgramWindow(L"#32770");
        return next != box ? next : nullptr;
      });
      Check(message != nullptr && ChildWithText(message, L"Operation Cancelled") != nullptr,
            "Escape cancels it: \"Operation Cancelled\"");
      if (message != nullptr) {
        Picture(message, "win-message-box");
        Front(message);
        Keys({VK_RETURN});
        Check(WaitFor([] { return ProgramWindow(L"#32770") ? nullptr : GetDesktopWindow(); }) != nullptr,
              "Enter closes the message box");
      }
    }

    ShootHistory(main, league);
    ShootWords(main, league);
    ShootSeason(main);

    // "Merge DRS": the to-file's dialog, the second, offers no file, so that Enter does not make
    // the from-file the to-file too; cancelled, it changes nothing.
    Front(main);
    Keys({VK_CONTROL, '3'});
    WaitFor([&] { return ShownPage(main) == L"DRS Operations (Database)" ? main : nullptr; });
    PostMessageW(ChildWithText(main, L"Merge DRS"), BM_CLICK, 0, 0);
    Check(ChooseInDialog(league + L"\\league.drs"), "Merge DRS takes the from-file");
    HWND toFile = WaitFor([] { return ProgramWindow(L"#32770"); });
    Check(toFile != nullptr && TextOf(toFile) == L"Select a destination file (to-file)", "the to-file's dialog opens");
    if (toFile != nullptr) {
      HWND name = GetDlgItem(toFile, 0x47C);
      if (name == nullptr) name = GetDlgItem(toFile, 0x480);
      wchar_t offered[512] = {};
      if (name != nullptr) SendMessageW(name, WM_GETTEXT, std::size(offered), reinterpret_cast<LPARAM>(offered));
      Check(name != nullptr && offered[0] == L'\0', "it offers no file, the from-file least: " + Narrow(offered));
      Picture(toFile, "win-merge-to-file");
      Check(Answer(IDCANCEL, "the to-file's dialog cancels"), "the to-file's dialog closes");
    }

    // "Modify Skills": the open-file dialog, then the skill window beside the main window.
    Front(main);
    Keys({VK_CONTROL, '3'});
    WaitFor([&] { return ShownPage(main) == L"DRS Operations (Database)" ? main : nullptr; });
    PostMessageW(ChildWithText(main, L"Modify Skills"), BM_CLICK, 0, 0);
    Check(ChooseInDialog(league + L"\\league.drs"), "Modify Skills takes a database");
    HWND skills = WaitFor([] { return ProgramWindow(L"QVRStuffSkills"); });
    Check(skills != nullptr, "the skill window shows");
    if (skills != nullptr) {
      Check((GetWindowLongW(skills, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) ==
                (WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
            "as a tool window kept on top");
      Check(IsWindowEnabled(main) != FALSE, "and the main window stays usable");
      Picture(skills, "win-skill-window", {191, 260});
      RECT mainFrame, skillFrame, overlap;
      GetWindowRect(main, &mainFrame);
      GetWindowRect(skills, &skillFrame);
      Check(!IntersectRect(&overlap, &mainFrame, &skillFrame), "beside the main window, covering none of it");
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
  }
  const bool ended = WaitForSingleObject(started.hProcess, 10000) == WAIT_OBJECT_0;
  DWORD status = 1;
  GetExitCodeProcess(started.hProcess, &status);
  Check(ended && status == 0, "closing the main window ends the program with status 0");
  if (!ended) TerminateProcess(started.hProcess, 1);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
  std::printf("shots: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
