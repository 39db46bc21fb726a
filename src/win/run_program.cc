#include "win/run_program.h"

#include <memory>

#include "win/window_look.h"

namespace qvr::win {

std::wstring QuotedArgument(std::wstring_view argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos)
    return std::wstring(argument);
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote itself escaped; elsewhere they
    // stand as they are.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Before the closing quote, too.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L'"';
}

std::wstring BesideThisProgram(std::wstring_view name) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring(name);
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + std::wstring(name);
}

namespace {

// What the pipe holds before the program waits for it to be read.
constexpr DWORD kPipeSize = 1 << 16;

struct Handle {
  HANDLE value = nullptr;
  Handle() = default;
  explicit Handle(HANDLE h) : value(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  ~Handle() {
    if (value != nullptr) CloseHandle(value);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

std::string ErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text != nullptr ? text : L"", length);
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : Utf8(message);
}

// What waits in the pipe, appended to `output`; false once the pipe is closed at its other end.
bool ReadWaiting(HANDLE pipe, std::string& output) {
  DWORD waiting = 0;
  if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) return false;
  while (waiting > 0) {
    char buffer[16384];
    DWORD got = 0;
    if (!ReadFile(pipe, buffer, std::min<DWORD>(waiting, sizeof buffer), &got, nullptr) || got == 0) return false;
    output.append(buffer, got);
    waiting -= got;
  }
  return true;
}

// The messages that wait for this thread's windows, but for input, which is dropped as while any
// work runs; a request to quit is kept for the loop.
void DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    const bool input = (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
                       (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST);
    if (input) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

WindowFace::ProgramResult RunProgram(const std::wstring& program, const std::vector<std::string>& args) {
  std::wstring line = QuotedArgument(program);
  for (const std::string& arg : args) line += L' ' + QuotedArgument(Wide(arg));

  // Standard output and error into one pipe, standard input from NUL; only these two handles
  // go to the program.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherited, kPipeSize)) return {-1, ErrorText(GetLastError())};
  Handle reader(readEnd), writer(writeEnd);
  SetHandleInformation(reader.value, HANDLE_FLAG_INHERIT, 0);
  Handle nothing(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                             nullptr));
  if (nothing.value == nullptr) return {-1, ErrorText(GetLastError())};

  HANDLE handed[] = {nothing.value, writer.value};
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  auto storage = std::make_unique<char[]>(size);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.get());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return {-1, ErrorText(GetLastError())};
  const bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handed,
                                                sizeof handed, nullptr, nullptr) != FALSE;
  STARTUPINFOEXW start{};
  start.StartupInfo.cb = sizeof start;
  start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  start.StartupInfo.hStdInput = nothing.value;
  start.StartupInfo.hStdOutput = writer.value;
  start.StartupInfo.hStdError = writer.value;
  start.lpAttributeList = listed ? attributes : nullptr;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT |
                                          (listed ? EXTENDED_STARTUPINFO_PRESENT : 0),
                                      nullptr, nullptr, &start.StartupInfo, &process);
  const DWORD failure = GetLastError();
  DeleteProcThreadAttributeList(attributes);
  if (!started) return {-1, Utf8(program) + ": " + ErrorText(failure)};
  Handle ran(process.hProcess), thread(process.hThread);
  // The program's copy is the only writer left: the pipe ends when it does.
  CloseHandle(writer.value);
  writer.value = nullptr;

  WindowFace::ProgramResult result;
  // Read as it comes, so that a full pipe never holds the program up; the windows are painted
  // meanwhile. A program that closed its end early is waited for all the same.
  bool open = true;
  for (;;) {
    const size_t before = result.output.size();
    if (open) open = ReadWaiting(reader.value, result.output);
    if (WaitForSingleObject(ran.value, 0) == WAIT_OBJECT_0) {
      // What it wrote before it ended is all in the pipe now.
      while (open && ReadWaiting(reader.value, result.output)) {
        DWORD waiting = 0;
        if (!PeekNamedPipe(reader.value, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) break;
      }
      break;
    }
    // Waits a moment only while nothing comes.
    if (result.output.size() == before) MsgWaitForMultipleObjects(1, &ran.value, FALSE, 20, QS_ALLINPUT);
    DispatchWaiting();
  }
  DWORD code = 0;
  GetExitCodeProcess(ran.value, &code);
  result.status = static_cast<int>(code);
  return result;
}

}  // namespace qvr::win
