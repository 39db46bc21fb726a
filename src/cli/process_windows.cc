// The process on Windows: the wide command line, binary standard streams, the console's own
// test for a terminal, and UTF-8 output on a console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/process.h"
#include "data/interrupts.h"
#include "data/wide_text.h"

namespace qvr::cli {

namespace {

// A console, not a file, a pipe or the null device (which the C runtime takes for a terminal).
bool IsConsole(DWORD stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(stream), &mode) != 0;
}

UINT consoleCodePage = 0;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(consoleCodePage); }

}  // namespace

// The narrow arguments the C runtime makes are in the system's code page, where a name with
// letters from outside it is lost; the wide command line has every name as it was typed.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) {
    const std::wstring_view argument(wide[i]);
    arguments.push_back(Utf8FromWide(std::u16string(argument.begin(), argument.end())));
  }
  ::LocalFree(wide);
  return arguments;
}

void PrepareStandardStreams() {
  // The same bytes as on every other system: "\n" stays "\n".
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  // The program writes UTF-8; a console shows it as such while the program runs, and gets its
  // own code page back afterwards.
  if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
    consoleCodePage = ::GetConsoleOutputCP();
    if (consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCodePage);
  }
}

// A write to a closed pipe fails on Windows rather than ending the process: nothing to hold back
// but the console's Ctrl+C and Break, held as the journal's changes hold them.
DeferredSignals::DeferredSignals() : held_(std::make_unique<os::InterruptsHeld>()) { os::CatchInterrupts(); }

DeferredSignals::~DeferredSignals() = default;

bool DeferredSignals::Pending() { return os::InterruptNoted(); }

bool InputIsTerminal() { return IsConsole(STD_INPUT_HANDLE); }

bool ErrorIsTerminal() { return IsConsole(STD_ERROR_HANDLE); }

}  // namespace qvr::cli
