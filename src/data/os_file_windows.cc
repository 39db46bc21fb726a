// The file seam on Windows: wide-character calls on handles opened in binary, FlushFileBuffers,
// and ReplaceFileW / MoveFileExW to put a rewrite in place.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/os_file.h"
#include "data/paths.h"
#include "data/wide_text.h"

namespace qvr::os {

namespace {

HANDLE Handle(const File& file) { return reinterpret_cast<HANDLE>(file.handle()); }

int LastError() { return static_cast<int>(::GetLastError()); }

// Bytes that are not UTF-8 (a script saved in the system's older code page, say) are read in
// that code page: the one of the user's locale, whatever code page this program runs with.
std::wstring FromLegacyCodePage(const std::string& text) {
  UINT codePage = CP_ACP;
  DWORD fromLocale = 0;
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&fromLocale), sizeof fromLocale / sizeof(wchar_t)) != 0 &&
      fromLocale != 0) {
    codePage = fromLocale;
  }
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  if (length > 0) ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::wstring Wide(const std::string& text) {
  if (const auto wide = WideFromUtf8(text)) return std::wstring(wide->begin(), wide->end());
  return FromLegacyCodePage(text);
}

std::string Utf8(const std::wstring& wide) { return Utf8FromWide(std::u16string(wide.begin(), wide.end())); }

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

// The name handed to the system. A path too long for the classic limit is made absolute and
// given the prefix that lifts the limit, so that a name as long as the file system allows works.
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = Wide(path);
  if (wide.size() < MAX_PATH - 12 || wide.starts_with(L"\\\\?\\")) return wide;
  const std::wstring full = FullPath(wide);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

FileError AccessDenied(const std::string& path) { return FileErrorFromSystem(ERROR_ACCESS_DENIED, path); }

// The attributes of what `path` names, following a symbolic link to its target.
std::optional<DWORD> AttributesOf(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return attributes;
  const HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  return info.dwFileAttributes;
}

// Refuses, before anything is opened, what is there and is no writable regular file.
void RefuseAllButWritableFiles(const std::string& path, const std::wstring& wide) {
  const auto attributes = AttributesOf(wide);
  if (!attributes) return;  // missing, or unreadable: the open says why
  if ((*attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) != 0)
    throw AccessDenied(path);
}

// After the open: only a file on a disk is a league file or a report. A device such as NUL or
// CON, or a pipe, is refused; so is a name that became a folder or read-only in between.
void RefuseAllButFiles(const File& file, const std::string& path) {
  if (::GetFileType(Handle(file)) != FILE_TYPE_DISK) throw AccessDenied(path);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(Handle(file), &info)) throw FileErrorFromSystem(LastError(), path);
  if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) throw AccessDenied(path);
}

File OpenFile(const std::string& path, DWORD access, DWORD disposition) {
  const std::wstring wide = SystemPath(path);
  RefuseAllButWritableFiles(path, wide);
  // Other programs may read and write the file meanwhile, and rename or replace it, as they
  // may on any system.
  const HANDLE handle = ::CreateFileW(wide.c_str(), access | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw FileErrorFromSystem(LastError(), path);
  File file(reinterpret_cast<intptr_t>(handle));
  RefuseAllButFiles(file, path);
  return file;
}

// Twelve hex digits for a short name of fixed length. Creating the file or folder with that
// name makes sure it is a new one of ours; the bits only make a clash unlikely.
std::string UniqueDigits() {
  static LONG64 counter = 0;
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  uint64_t bits = static_cast<uint64_t>(now.QuadPart) ^ (static_cast<uint64_t>(::GetCurrentProcessId()) << 32) ^
                  ::GetTickCount64();
  bits += static_cast<uint64_t>(::InterlockedAdd64(&counter, 1)) * 0x9E3779B97F4A7C15u;
  static const char kDigits[] = "0123456789abcdef";
  std::string digits;
  for (int shift = 44; shift >= 0; shift -= 4) digits += kDigits[(bits >> shift) & 0xF];
  return digits;
}

// Failures that another program causes for a moment, while it holds the file (an indexer or
// a virus scanner does), rather than for good.
bool Passing(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_USER_MAPPED_FILE:
      return true;
    default:
      return false;
  }
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Whether another program holds `path` open without leave to replace it. ReplaceFileW is only
// asked when it is not, since some of its implementations leave files of their own behind
// when it fails.
DWORD HeldOpen(const std::wstring& path) {
  const HANDLE handle = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError();
  ::CloseHandle(handle);
  return ERROR_SUCCESS;
}

}  // namespace

// --- File --------------------------------------------------------------------------------------

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}

File& File::operator=(File&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

File::~File() {
  if (open()) ::CloseHandle(Handle(*this));
}

size_t File::Read(char* data, size_t size, const std::string& path) {
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (!::ReadFile(Handle(*this), data, asked, &got, nullptr)) throw FileErrorFromSystem(LastError(), path);
  return got;
}

size_t File::Write(const char* data, size_t size, const std::string& path) {
  DWORD written = 0;
  const DWORD offered = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (!::WriteFile(Handle(*this), data, offered, &written, nullptr)) throw FileErrorFromSystem(LastError(), path);
  if (written == 0) throw FileErrorFromSystem(ERROR_WRITE_FAULT, path);  // no endless loop
  return written;
}

void File::Sync(const std::string& path) {
  if (!::FlushFileBuffers(Handle(*this))) throw FileErrorFromSystem(LastError(), path);
}

void File::Close(const std::string& path) {
  if (!open()) return;
  if (!::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kNone)))) throw FileErrorFromSystem(LastError(), path);
}

// --- Files by name -----------------------------------------------------------------------------

Status Examine(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  const auto attributes = AttributesOf(wide);
  if (!attributes) return {};
  if ((*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {Kind::Folder, (*attributes & FILE_ATTRIBUTE_READONLY) == 0};
  if ((*attributes & FILE_ATTRIBUTE_DEVICE) != 0) return {Kind::Other, false};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  uint64_t size = 0;
  if (::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
    size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return {Kind::Regular, (*attributes & FILE_ATTRIBUTE_READONLY) == 0, size};
}

File OpenForUpdate(const std::string& path, uint64_t& size) {
  File file = OpenFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  LARGE_INTEGER length{};
  if (!::GetFileSizeEx(Handle(file), &length)) throw FileErrorFromSystem(LastError(), path);
  size = static_cast<uint64_t>(length.QuadPart);
  return file;
}

File OpenForReading(const std::string& path) {
  const HANDLE handle = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  // A folder cannot be opened so: access denied, as a folder is everywhere.
  if (handle == INVALID_HANDLE_VALUE) throw FileErrorFromSystem(LastError(), path);
  return File(reinterpret_cast<intptr_t>(handle));
}

File OpenOutput(const std::string& path, bool append) {
  // Appending: every write goes to the end, as with O_APPEND.
  File file = OpenFile(path, append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE, OPEN_ALWAYS);
  // Cut only now that it is known to be a file this program may write.
  if (!append && !::SetEndOfFile(Handle(file))) throw FileErrorFromSystem(LastError(), path);
  return file;
}

std::string ReplacedFile(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring target(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
  if (length >= target.size()) {
    target.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
  }
  ::CloseHandle(handle);
  if (length == 0 || length >= target.size()) return path;
  target.resize(length);
  return Utf8(target);
}

File CreateTemporaryBeside(const std::string& target, const std::string& path, std::string& name) {
  const std::string folder = FolderOfPath(target);
  for (int attempt = 1;; ++attempt) {
    std::string candidate = JoinPath(folder, ".qvr" + UniqueDigits());
    // The file takes the folder's default permissions now; ReplaceFileW gives it those of the
    // file it replaces.
    const HANDLE handle = ::CreateFileW(SystemPath(candidate).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      name = std::move(candidate);
      return File(reinterpret_cast<intptr_t>(handle));
    }
    const int error = LastError();
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100)
      throw FileErrorFromSystem(error, path);
  }
}

// ReplaceFileW keeps what the old file carried (its permissions, attributes, creation time)
// and swaps the contents in one step; MoveFileExW puts a file under a name that is free. Both
// are tried again for about a second while another program holds the old file.
void PutInPlace(const std::string& temporary, const std::string& target, const std::string& path) {
  // ReplaceFileW wants whole paths.
  const std::wstring from = FullPath(SystemPath(temporary));
  const std::wstring to = FullPath(SystemPath(target));
  constexpr DWORD kPauses[] = {5, 10, 20, 40, 80, 160, 320, 400};
  for (size_t attempt = 0;; ++attempt) {
    DWORD error = ERROR_SUCCESS;
    if (Exists(to)) {
      error = HeldOpen(to);
      if (error == ERROR_SUCCESS) {
        if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr))
          return;
        error = ::GetLastError();
      }
    } else {
      if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
      error = ::GetLastError();
    }
    // The old file was gone already, or has just been removed with the new one not yet in its
    // place: the name is free, and the next try moves the new file there at once.
    const bool nameFree = (error == ERROR_FILE_NOT_FOUND || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) &&
                          Exists(from) && !Exists(to);
    if ((!nameFree && !Passing(error)) || attempt == std::size(kPauses))
      throw FileErrorFromSystem(static_cast<int>(error), path);
    if (!nameFree) ::Sleep(kPauses[attempt]);
  }
}

void RemoveQuietly(const std::string& path) noexcept {
  try {
    ::DeleteFileW(SystemPath(path).c_str());
  } catch (...) {
    // Nothing to be done about a name that cannot even be converted.
  }
}

void CreateFolders(const std::string& path) {
  const size_t root = RootLength(path);
  for (size_t end = root; end <= path.size(); ++end) {
    if (end != path.size() && !IsSeparator(path[end])) continue;
    if (end == root || IsSeparator(path[end - 1])) continue;
    if (!::CreateDirectoryW(SystemPath(path.substr(0, end)).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
      throw FileErrorFromSystem(LastError(), path);
  }
  if (Examine(path).kind != Kind::Folder) throw FileErrorFromSystem(ERROR_PATH_NOT_FOUND, path);
}

namespace {
constexpr int kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, which not every header names
}  // namespace

std::string CreateTemporaryFolder(const std::string& prefix) {
  std::wstring base(MAX_PATH + 1, L'\0');
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(base.size()), base.data());
  if (length == 0 || length > base.size()) throw FileErrorFromSystem(LastError(), "the temporary folder");
  base.resize(length);
  const std::string folder = Utf8(base);
  // The user's own temporary folder, which other users cannot enter; CreateDirectoryW says
  // whether the name was free.
  for (int attempt = 1;; ++attempt) {
    const std::string candidate = JoinPath(folder, prefix + UniqueDigits());
    if (::CreateDirectoryW(SystemPath(candidate).c_str(), nullptr)) return candidate;
    const int error = LastError();
    if (error != ERROR_ALREADY_EXISTS || attempt == 100) throw FileErrorFromSystem(error, candidate);
  }
}

FileError FileErrorFromSystem(int code, const std::string& path) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return FileError("File not found", path);
    // The folder of the path does not exist or cannot be one.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return FileError("Invalid filename", path);
    case ERROR_TOO_MANY_OPEN_FILES:
      return FileError("Too many open files", path);
    // Refused, also while another program holds the file without sharing it.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_USER_MAPPED_FILE:
      return FileError("File access denied", path);
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case kDiskQuotaExceeded:
      return FileError("Disk full", path);
    default:
      return FileError("I/O error " + std::to_string(code), path);
  }
}

// --- Paths -------------------------------------------------------------------------------------

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

namespace {

// The end of the part of `path` from `start` to the next separator, that separator included.
size_t PastPart(std::string_view path, size_t start) {
  while (start < path.size() && !IsSeparator(path[start])) ++start;
  return start < path.size() ? start + 1 : start;
}

bool IsDrive(std::string_view path, size_t at) {
  return path.size() >= at + 2 && path[at + 1] == ':' &&
         ((path[at] >= 'A' && path[at] <= 'Z') || (path[at] >= 'a' && path[at] <= 'z'));
}

}  // namespace

size_t RootLength(std::string_view path) {
  const auto separatorAt = [&](size_t i) { return i < path.size() && IsSeparator(path[i]); };
  if (separatorAt(0) && separatorAt(1)) {
    // "\\?\" and "\\.\": a drive, "UNC\server\share\", or a device or volume name.
    if (path.size() >= 4 && (path[2] == '?' || path[2] == '.') && separatorAt(3)) {
      if (IsDrive(path, 4)) return separatorAt(6) ? 7 : 6;
      const std::string_view rest = path.substr(4);
      if (rest.size() >= 4 && (rest[0] == 'U' || rest[0] == 'u') && (rest[1] == 'N' || rest[1] == 'n') &&
          (rest[2] == 'C' || rest[2] == 'c') && IsSeparator(rest[3]))
        return PastPart(path, PastPart(path, 8));
      return PastPart(path, 4);
    }
    // "\\server\share\"
    return PastPart(path, PastPart(path, 2));
  }
  if (separatorAt(0)) return 1;
  if (IsDrive(path, 0)) return separatorAt(2) ? 3 : 2;
  return 0;
}

char PreferredSeparator() { return '\\'; }

}  // namespace qvr::os
