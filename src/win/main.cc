// qvrstuff.exe: the desktop window on Windows. `qvrstuff [FILE|FOLDER]` opens the open-file
// dialog in FOLDER, or in FILE's folder with FILE offered.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/button_list.h"
#include "app/start_up.h"
#include "resources/windows/version.h"
#include "win/main_window.h"
#include "win/window_look.h"

namespace {

std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(qvr::win::Utf8(words[i]));
  LocalFree(words);
  return arguments;
}

// A window program has no console of its own: what it says goes to the standard stream it was
// given (a pipe or a file), else to the console it was started from, else into a message box.
void Say(const std::string& text, bool error) {
  HANDLE stream = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD written = 0;
  if (stream != nullptr && stream != INVALID_HANDLE_VALUE &&
      WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
    return;
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      const std::wstring wide = qvr::win::Wide(text);
      WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
      CloseHandle(console);
      return;
    }
  }
  MessageBoxW(nullptr, qvr::win::Wide(text).c_str(), qvr::win::Wide(qvr::kProgramTitle).c_str(),
              MB_OK | (error ? MB_ICONERROR : 0));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  using qvr::StartUp;
  const StartUp start = qvr::ReadStartUp(Arguments());
  switch (start.kind) {
    case StartUp::Kind::Version:
      Say(std::string(qvr::kWindowTitle) + " " + QVR_VERSION_TEXT + "\n", false);  // as qvr says it
      return 0;
    case StartUp::Kind::Help:
      Say(qvr::kWindowUsage, false);
      return 0;
    case StartUp::Kind::Wrong:
      Say(start.error + "\n" + qvr::kWindowUsage, true);
      return 2;
    case StartUp::Kind::Window:
      break;
  }
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS |
                                                                        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  // The open-file dialog shows the shell's folders, which need COM on the window's thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  qvr::win::TMenyForm window(start.folder, start.file, nullptr, /*endsProgram=*/true);
  ShowWindow(window.Handle(), show);
  UpdateWindow(window.Handle());
  return window.RunMessageLoop();
}
