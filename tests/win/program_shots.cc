// Drives the real qvrstuff.exe as a person would, from outside its process: it starts on the
// About page at its designed size, Ctrl+1 to Ctrl+3 show the other pages, "Modify Skills"
// opens the open-file dialog and then the skill window, and an input box closed with Escape
// says "Operation Cancelled". A picture of each is saved for people to look at, its size
// checked. Usage: qvrstuff_shots QVRSTUFF.EXE PICTURE-FOLDER LEAGUE-FOLDER
// Ends with "N passed, N failed".
#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <cstdio>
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

// Saves a picture of `window` as NAME.png and checks that it has the window's size and, where
// given, that its inside has the designed size.
void Picture(HWND window, const char* name, SIZE client = {0, 0}) {
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // painted
  const std::wstring path = folder + L"\\" + std::wstring(name, name + strlen(name)) + L".png";
  SIZE size{};
  const bool saved = SaveWindowPicture(window, path, size);
  const SIZE written = PictureSize(path);
  Check(saved && written.cx == size.cx && written.cy == size.cy && size.cx > 0,
        std::string(name) + ".png saved, " + std::to_string(written.cx) + " x " + std::to_string(written.cy));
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qvrstuff_shots QVRSTUFF.EXE PICTURE-FOLDER LEAGUE-FOLDER\n");
    return 2;
  }
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  folder = argv[2];
  const std::wstring league = argv[3];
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
    Picture(main, "win-main-about", {386, 235});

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
      Picture(main, page.picture, {386, 235});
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
      Picture(skills, "win-skill-window", {191, 240});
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
