// The file seam on Windows: wide-character calls on handles opened in binary, FlushFileBuffers,
// ReplaceFileW / MoveFileExW to put a rewrite in place, and named mutexes as folder locks.
#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/os_file.h"
#include "data/os_file_native.h"
#include "data/paths.h"
#include "data/wide_text.h"

namespace qvr::os {

namespace {

HANDLE Handle(const File& file) { return reinterpret_cast<HANDLE>(file.handle()); }

int LastError() { return static_cast<int>(::GetLastError()); }

// Every system call below asks the hook first; a fault becomes the call's GetLastError(), so
// that it takes the road a real failure takes.
bool Faulted(Call call, const std::string& path) {
  if (const int error = InjectedFault(call, path)) {
    ::SetLastError(static_cast<DWORD>(error));
    return true;
  }
  return false;
}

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

// The name handed to the system: the whole path, as the system would make it from the current
// folder. Whether it is too long for the classic limit can only be told from the whole path
// (a short name in a deep current folder is long too), and a long one gets the prefix that
// lifts the limit, so that a name as long as the file system allows works.
std::wstring SystemPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  if (wide.starts_with(L"\\\\?\\")) return wide;
  const std::wstring full = FullPath(wide);
  // The limit of a folder's name is 12 below the one of a file's.
  if (full.size() < MAX_PATH - 12 || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// A name that the system takes for a device wherever it stands (NUL, CON, COM1, ...): it
// comes back from the system as "\\.\NAME" although it was not written so.
bool NamesADevice(const std::string& path, const std::wstring& system) {
  return system.starts_with(L"\\\\.\\") && !(path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
                                             path[2] == '.' && IsSeparator(path[3]));
}

FileError AccessDenied(const std::string& path) { return FileErrorFromSystem(ERROR_ACCESS_DENIED, path); }

// A handle on whatever `path` names, following symbolic links, for asking what it is: no
// access to its contents, so it stops nobody and a folder opens too.
HANDLE OpenToExamine(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const std::wstring& path) {
  const HANDLE handle = OpenToExamine(path);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  return info;
}

// The attributes of what `path` names, following a symbolic link to its target.
std::optional<DWORD> AttributesOf(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return attributes;
  const auto info = InformationOf(path);
  if (!info) return std::nullopt;
  return info->dwFileAttributes;
}

// Whether anything is at `path`; what cannot be looked at counts as there.
bool Exists(const std::wstring& path) {
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = ::GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// Refuses, before anything is opened, what is there and is no regular file (that may be
// written, when `mustBeWritable`).
void RefuseBeforeOpening(const std::string& path, const std::wstring& system, bool mustBeWritable) {
  if (NamesADevice(path, system)) throw AccessDenied(path);
  const auto attributes = AttributesOf(system);
  if (!attributes) return;  // missing, or unreadable: the open says why
  DWORD refused = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  if (mustBeWritable) refused |= FILE_ATTRIBUTE_READONLY;
  if ((*attributes & refused) != 0) throw AccessDenied(path);
}

// After the open: only a file on a disk is a league file or a report. A device, or a pipe, is
// refused; so is a name that became a folder, or read-only, in between.
void RefuseAfterOpening(const File& file, const std::string& path, bool mustBeWritable) {
  if (::GetFileType(Handle(file)) != FILE_TYPE_DISK) throw AccessDenied(path);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(Handle(file), &info)) throw FileErrorFromSystem(LastError(), path);
  DWORD refused = FILE_ATTRIBUTE_DIRECTORY;
  if (mustBeWritable) refused |= FILE_ATTRIBUTE_READONLY;
  if ((info.dwFileAttributes & refused) != 0) throw AccessDenied(path);
}

// An existing regular file, with `size` its length. Other programs may read and write it
// meanwhile, and rename or replace it, as they may on any system.
File OpenRegularFile(const std::string& path, DWORD access, bool mustBeWritable, uint64_t& size) {
  const std::wstring system = SystemPath(path);
  RefuseBeforeOpening(path, system, mustBeWritable);
  if (Faulted(Call::Open, path)) throw FileErrorFromSystem(LastError(), path);
  const HANDLE handle = ::CreateFileW(system.c_str(), access | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw FileErrorFromSystem(LastError(), path);
  File file(reinterpret_cast<intptr_t>(handle));
  RefuseAfterOpening(file, path, mustBeWritable);
  LARGE_INTEGER length{};
  if (!::GetFileSizeEx(handle, &length)) throw FileErrorFromSystem(LastError(), path);
  size = static_cast<uint64_t>(length.QuadPart);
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

// What ReplaceFileW answers where the volume cannot do it at all (some shares and drives);
// a plain rename over the old file can still be done there.
bool ReplaceUnsupported(DWORD error) {
  switch (error) {
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_CALL_NOT_IMPLEMENTED:
      return true;
    default:
      return false;
  }
}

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

// ReplaceFileW gives the new file what the old one carried (its permissions, attributes,
// creation time) and swaps them in one step. Gives the error, or ERROR_SUCCESS.
// With `backup`, the old file is left under that name rather than removed.
DWORD Replace(const std::wstring& from, const std::wstring& to, const std::string& target, const wchar_t* backup) {
  if (Faulted(Call::Rename, target)) return ::GetLastError();
  if (::ReplaceFileW(to.c_str(), from.c_str(), backup, REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                     nullptr, nullptr))
    return ERROR_SUCCESS;
  return ::GetLastError();
}

// A rename carries nothing over: the new file takes the old one's permissions and the
// attributes a person sets (hidden, system, not indexed) first, as ReplaceFileW would have
// given them. Where they cannot be read or set (a share of another kind), it keeps those it
// got from the folder.
void TakeOverFromOldFile(const std::wstring& from, const std::wstring& to) {
  constexpr DWORD kCarried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = ::GetFileAttributesW(to.c_str());
  // The new bytes still want backing up.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kCarried) != 0)
    ::SetFileAttributesW(from.c_str(), (attributes & kCarried) | FILE_ATTRIBUTE_ARCHIVE);
  PACL permissions = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetNamedSecurityInfoW(to.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &permissions,
                              nullptr, &descriptor) != ERROR_SUCCESS)
    return;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  // Inherited entries are taken from the folder again, not copied as the file's own.
  const bool isProtected = ::GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED);
  const SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION | (isProtected ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                              : UNPROTECTED_DACL_SECURITY_INFORMATION);
  std::wstring name = from;
  ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, what, nullptr, nullptr, permissions, nullptr);
  ::LocalFree(descriptor);
}

// MoveFileExW puts the file under the name, over an old file there. Gives the error, or
// ERROR_SUCCESS.
DWORD Move(const std::wstring& from, const std::wstring& to, const std::string& target) {
  if (Faulted(Call::Rename, target)) return ::GetLastError();
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return ERROR_SUCCESS;
  return ::GetLastError();
}

}  // namespace

// --- What the common part is written over ------------------------------------------------------

namespace native {

const int kAlreadyExists = ERROR_ALREADY_EXISTS;
const int kNotAFolder = ERROR_PATH_NOT_FOUND;

bool IsThere(const std::string& path) { return Exists(SystemPath(path)); }

int MakeFolder(const std::string& path) {
  return ::CreateDirectoryW(SystemPath(path).c_str(), nullptr) ? 0 : LastError();
}

std::string TemporaryNameIn(const std::string& folder) { return JoinPath(folder, ".qvr" + UniqueDigits()); }

// A plain copy: the volumes that clone files are few, and a copy is as safe.
bool Cloned(const File&, const File&, const std::string&) { return false; }

// The attribute is set by name once the copy is closed.
void ProtectAndClose(File& copy, const std::string& to) {
  copy.Close(to);
  const std::wstring name = SystemPath(to);
  if (Faulted(Call::Protect, to) || !::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY))
    throw FileErrorFromSystem(LastError(), to);
}

}  // namespace native

// --- File --------------------------------------------------------------------------------------

File::~File() {
  if (open()) ::CloseHandle(Handle(*this));
}

// Windows writes back on its own schedule; a flush here would wait.
void File::StartWriteBack(uint64_t, uint64_t) noexcept {}

size_t File::Read(char* data, size_t size, const std::string& path) {
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (Faulted(Call::Read, path) || !::ReadFile(Handle(*this), data, asked, &got, nullptr))
    throw FileErrorFromSystem(LastError(), path);
  return got;
}

size_t File::Write(const char* data, size_t size, const std::string& path) {
  DWORD written = 0;
  const DWORD offered = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (Faulted(Call::Write, path) || !::WriteFile(Handle(*this), data, offered, &written, nullptr))
    throw FileErrorFromSystem(LastError(), path);
  if (written == 0) throw FileErrorFromSystem(ERROR_WRITE_FAULT, path);  // no endless loop
  return written;
}

void File::Sync(const std::string& path) {
  if (Faulted(Call::Sync, path) || !::FlushFileBuffers(Handle(*this))) throw FileErrorFromSystem(LastError(), path);
}

void File::Close(const std::string& path) {
  if (!open()) return;
  const HANDLE handle = reinterpret_cast<HANDLE>(std::exchange(handle_, kNone));
  if (Faulted(Call::Close, path)) {
    const int error = LastError();
    ::CloseHandle(handle);
    throw FileErrorFromSystem(error, path);
  }
  if (!::CloseHandle(handle)) throw FileErrorFromSystem(LastError(), path);
}

// --- Files by name -----------------------------------------------------------------------------

Status Examine(const std::string& path) {
  const std::wstring system = SystemPath(path);
  if (NamesADevice(path, system)) return {Kind::Other, false};
  const auto attributes = AttributesOf(system);
  if (!attributes) return {};
  if ((*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {Kind::Folder, (*attributes & FILE_ATTRIBUTE_READONLY) == 0};
  if ((*attributes & FILE_ATTRIBUTE_DEVICE) != 0) return {Kind::Other, false};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  uint64_t size = 0;
  if (::GetFileAttributesExW(system.c_str(), GetFileExInfoStandard, &data))
    size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return {Kind::Regular, (*attributes & FILE_ATTRIBUTE_READONLY) == 0, size};
}

std::optional<FileId> IdentityOf(const std::string& path) {
  const auto info = InformationOf(SystemPath(path));
  if (!info) return std::nullopt;
  return FileId{info->dwVolumeSerialNumber, (uint64_t{info->nFileIndexHigh} << 32) | info->nFileIndexLow};
}

File OpenForUpdate(const std::string& path, uint64_t& size) {
  return OpenRegularFile(path, GENERIC_READ | GENERIC_WRITE, true, size);
}

File OpenForReading(const std::string& path, uint64_t& size) { return OpenRegularFile(path, GENERIC_READ, false, size); }

File CreateNewFile(const std::string& path) {
  const std::wstring system = SystemPath(path);
  if (NamesADevice(path, system)) throw AccessDenied(path);
  if (Faulted(Call::Open, path)) throw FileErrorFromSystem(LastError(), path);
  // The file takes the folder's default permissions, as any new file does.
  const HANDLE handle = ::CreateFileW(system.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw FileErrorFromSystem(LastError(), path);
  return File(reinterpret_cast<intptr_t>(handle));
}

std::string ReplacedFile(const std::string& path) {
  const std::wstring system = SystemPath(path);
  const DWORD attributes = ::GetFileAttributesW(system.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return path;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    // Named as the folder holds it, not as it was typed, so that a replacement keeps the name
    // it had (LEAGUE.ROS stays LEAGUE.ROS when league.ros was asked for).
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(system.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return path;
    ::FindClose(search);
    const std::string held = Utf8(found.cFileName);
    const std::string typed = FileNameOfPath(path);
    if (held == typed || held.size() != typed.size()) return path;
    return JoinPath(FolderOfPath(path), held);
  }
  const HANDLE handle = OpenToExamine(system);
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

std::optional<Status> ExamineUnlessLink(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return std::nullopt;
  return Examine(path);
}

// Windows gives every file a name from the start.
File CreateUnnamedBeside(const std::string&, const std::string&) { return File(); }

void NameNewFile(const File&, const std::string&, const std::string& path) {
  throw FileErrorFromSystem(ERROR_NOT_SUPPORTED, path);
}

// A name is at most 255 UTF-16 units on every file system of Windows; the whole path is long
// enough with the "\\?\" prefix that every call here adds.
void CheckNameFits(const std::string& path) {
  if (Wide(FileNameOfPath(path)).size() > 255) throw FileErrorFromSystem(ERROR_FILENAME_EXCED_RANGE, path);
}

// Windows finds a name in any case by itself.
std::optional<std::string> NameInOtherCase(const std::string&) { return std::nullopt; }

File CreateTemporaryBeside(const std::string& target, const std::string& path, std::string& name) {
  const std::string folder = FolderOfPath(target);
  for (int attempt = 1;; ++attempt) {
    std::string candidate = native::TemporaryNameIn(folder);
    if (Faulted(Call::Open, candidate)) throw FileErrorFromSystem(LastError(), path);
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

// ReplaceFileW where it can be used, a rename over the old file where the volume cannot do
// it; both are tried again for about a second while another program holds the old file.
// Whatever a failed try did, the new bytes are never left behind: when the old file has gone
// from its name (ReplaceFileW may have moved it away before it failed), the new one is moved
// into the free name at once.
// A rename on Windows is written through to the disk whether it has to last or not.
void PutInPlace(const std::string& temporary, const std::string& target, const std::string& path,
                bool durable, const std::string& keepEarlierAs) {
  const std::wstring from = SystemPath(temporary);
  const std::wstring to = SystemPath(target);
  const std::wstring keep = keepEarlierAs.empty() ? std::wstring() : SystemPath(keepEarlierAs);
  constexpr DWORD kPauses[] = {5, 10, 20, 40, 80, 160, 320, 400};
  size_t paused = 0;
  bool replaceWorks = true;
  for (;;) {
    const bool replacing = replaceWorks && Exists(to);
    // The earlier file is kept once: ReplaceFileW leaves it under the backup name itself; a
    // rename over it needs a second name, or a copy, made first.
    const bool kept = keep.empty() || Exists(keep);
    DWORD error = ERROR_SUCCESS;
    if (replacing) {
      error = HeldOpen(to);
      if (error == ERROR_SUCCESS) error = Replace(from, to, target, kept ? nullptr : keep.c_str());
    } else {
      if (Exists(to)) {
        if (!kept) KeepAs(target, keepEarlierAs, durable);
        TakeOverFromOldFile(from, to);
      }
      error = Move(from, to, target);
    }
    if (error == ERROR_SUCCESS) return;
    if (replacing) {
      if (!Exists(to) && Exists(from)) continue;  // the name is free: the next try moves the new file there
      // ReplaceFileW could not move the new file, or cannot work here at all: a rename over
      // the old file does the same in one step.
      if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ||
          ReplaceUnsupported(error)) {
        replaceWorks = false;
        continue;
      }
    }
    if (!Passing(error) || paused == std::size(kPauses)) {
      // The old file still has its name: a second name made for it goes again.
      if (!keep.empty() && Exists(to)) RemoveQuietly(keepEarlierAs);
      throw FileErrorFromSystem(static_cast<int>(error), path);
    }
    ::Sleep(kPauses[paused++]);
  }
}

namespace {

// The errors of CreateHardLinkW that say the volume cannot give a file a second name (FAT, a
// share of another kind), as opposed to a failure of the disk or of the permissions.
bool CannotLink(DWORD error) {
  return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED || error == ERROR_NOT_SAME_DEVICE ||
         error == ERROR_TOO_MANY_LINKS || error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_PARAMETER;
}

}  // namespace

// Windows gives a program no sync of a folder alone: the names made in one are ordered by the
// file system's own log, and renames are made written through.
void SyncFolderQuietly(const std::string&) noexcept {}

void KeepAs(const std::string& path, const std::string& keep, bool durable) {
  if (!Faulted(Call::Link, keep) && ::CreateHardLinkW(SystemPath(keep).c_str(), SystemPath(path).c_str(), nullptr))
    return;
  const DWORD error = ::GetLastError();
  if (!CannotLink(error)) throw FileErrorFromSystem(static_cast<int>(error), path);
  CopyToNewFile(path, keep, durable);
}

// A rename where both names are on one volume. Across volumes the copy and the removal are
// made here rather than by MOVEFILE_COPY_ALLOWED, which counts a move whose removal failed as
// done and leaves the file at both names: here the copy goes again then, and the file stays
// where it was.
void MoveAside(const std::string& path, const std::string& to) {
  if (!Faulted(Call::Rename, to) &&
      ::MoveFileExW(SystemPath(path).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH))
    return;
  const DWORD error = ::GetLastError();
  if (error != ERROR_NOT_SAME_DEVICE) throw FileErrorFromSystem(static_cast<int>(error), path);
  CopyToNewFile(path, to, true);
  if (Faulted(Call::Remove, path) || !::DeleteFileW(SystemPath(path).c_str())) {
    const int removal = LastError();
    RemoveQuietly(to);
    throw FileErrorFromSystem(removal, path);
  }
}


void RemoveQuietly(const std::string& path) noexcept {
  try {
    if (!Faulted(Call::Remove, path)) ::DeleteFileW(SystemPath(path).c_str());
  } catch (...) {
    // A hook that throws, or a name that cannot even be converted, changes nothing here.
  }
}

void RemoveFile(const std::string& path) {
  if (Faulted(Call::Remove, path) || !::DeleteFileW(SystemPath(path).c_str())) throw FileErrorFromSystem(LastError(), path);
}

std::string TemporaryNameBeside(const std::string& target) {
  for (;;) {
    std::string name = native::TemporaryNameIn(FolderOfPath(target));
    if (!Exists(SystemPath(name))) return name;
  }
}

void RemoveStaleTemporaries(const std::string& folder) noexcept {
  try {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(SystemPath(JoinPath(folder, ".qvr*")).c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> stale;
    do {
      std::string name = Utf8(found.cFileName);
      // Only a file of ours: never a folder or a link that happens to carry such a name.
      if (IsTemporaryName(name) && (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0)
        stale.push_back(std::move(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    for (const std::string& name : stale) RemoveQuietly(JoinPath(folder, name));
  } catch (...) {
    // Out of memory for a list of names: they stay for the next run.
  }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileExW(SystemPath(JoinPath(folder, "*")).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) throw FileErrorFromSystem(LastError(), folder);
  std::vector<std::string> names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8(name));
  } while (::FindNextFileW(search, &found));
  const int error = LastError();
  ::FindClose(search);
  if (error != ERROR_NO_MORE_FILES) throw FileErrorFromSystem(error, folder);
  std::sort(names.begin(), names.end());
  return names;
}

void HideFolder(const std::string& path) noexcept {
  const std::wstring name = SystemPath(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesW(name.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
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

// --- Kept copies ----------------------------------------------------------------------------------

// A rename on Windows is written through to the disk whether it has to last or not.
void RenameFolder(const std::string& from, const std::string& to, [[maybe_unused]] bool durable) {
  // Without MOVEFILE_REPLACE_EXISTING it never goes over what is there.
  if (Faulted(Call::Rename, to) ||
      !::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH))
    throw FileErrorFromSystem(LastError(), to);
}

void RemoveFolderQuietly(const std::string& folder) noexcept {
  try {
    for (const std::string& name : FolderEntries(folder)) {
      const std::string path = JoinPath(folder, name);
      // A read-only file cannot be deleted until it is writable again.
      ::SetFileAttributesW(SystemPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
      RemoveQuietly(path);
    }
    if (!Faulted(Call::Remove, folder)) ::RemoveDirectoryW(SystemPath(folder).c_str());
  } catch (...) {
    // A folder that cannot be listed stays, as does a hook that throws.
  }
}

void RemoveNamedFilesQuietly(const std::string& folder, const std::vector<std::string>& names) noexcept {
  try {
    const std::wstring system = SystemPath(folder);
    const DWORD attributes = ::GetFileAttributesW(system.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
      return;
    for (const std::string& name : names) {
      if (name.empty() || name == "." || name == ".." ||
          std::any_of(name.begin(), name.end(), [](char c) { return IsSeparator(c) || c == ':'; }))
        continue;
      const std::string path = JoinPath(folder, name);
      const std::wstring file = SystemPath(path);
      // What is there, told without following a link: a link goes itself.
      const DWORD kind = ::GetFileAttributesW(file.c_str());
      if (kind == INVALID_FILE_ATTRIBUTES || Faulted(Call::Remove, path)) continue;
      if ((kind & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        if ((kind & FILE_ATTRIBUTE_DIRECTORY) != 0) ::RemoveDirectoryW(file.c_str());
        else ::DeleteFileW(file.c_str());
        continue;
      }
      if ((kind & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
      // A read-only file cannot be deleted until it is writable again.
      if ((kind & FILE_ATTRIBUTE_READONLY) != 0) ::SetFileAttributesW(file.c_str(), kind & ~DWORD{FILE_ATTRIBUTE_READONLY});
      ::DeleteFileW(file.c_str());
    }
    // RemoveDirectoryW takes no folder that still holds anything.
    if (!Faulted(Call::Remove, folder)) ::RemoveDirectoryW(system.c_str());
  } catch (...) {
    // A hook that throws, or a name that cannot even be converted, changes nothing here.
  }
}

void RemoveLinkQuietly(const std::string& path) noexcept {
  try {
    const std::wstring system = SystemPath(path);
    const DWORD attributes = ::GetFileAttributesW(system.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
        Faulted(Call::Remove, path))
      return;
    // A junction or a link to a folder is removed as a folder is, which leaves what it names.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) ::RemoveDirectoryW(system.c_str());
    else ::DeleteFileW(system.c_str());
  } catch (...) {
    // A hook that throws, or a name that cannot even be converted, changes nothing here.
  }
}

// --- Folder locks --------------------------------------------------------------------------------

// A named mutex per folder, named after what the folder is rather than how its path is
// written: no file to make or leave behind, nothing that stops another program from opening
// the folder's files, and a lock whose owner died without letting go is free again (the wait
// answers WAIT_ABANDONED). A mutex lets the thread that holds it take it again, so the
// folders this process holds are kept here too, for a second lock of its own to be refused.
// The hook answers WAIT_TIMEOUT for a folder that another program holds.
namespace {

struct HeldFolder {
  FileId id;
  HANDLE mutex;
};

std::mutex& HeldFoldersGuard() {
  static std::mutex guard;
  return guard;
}

// Never destroyed: a lock may still be let go of while the program ends.
std::vector<HeldFolder>& HeldFolders() {
  static auto* held = new std::vector<HeldFolder>;
  return *held;
}

void AppendHex(std::wstring& text, uint64_t value, int digits) {
  static const wchar_t kDigits[] = L"0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
}

std::wstring MutexName(const FileId& id) {
  std::wstring name = L"Local\\QVRStuff-league-";
  AppendHex(name, id.device, 8);
  name += L'-';
  AppendHex(name, id.index, 16);
  return name;
}

}  // namespace

std::optional<FolderLock> FolderLock::TryTake(const std::string& folder) {
  const auto info = InformationOf(SystemPath(folder));
  if (!info || (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FolderLock(File::kNone);
  const FileId id{info->dwVolumeSerialNumber, (uint64_t{info->nFileIndexHigh} << 32) | info->nFileIndexLow};
  const std::lock_guard<std::mutex> guard(HeldFoldersGuard());
  std::vector<HeldFolder>& held = HeldFolders();
  if (std::any_of(held.begin(), held.end(), [&](const HeldFolder& h) { return h.id == id; })) return std::nullopt;
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, MutexName(id).c_str());
  if (mutex == nullptr) return FolderLock(File::kNone);
  DWORD waited = WAIT_FAILED;
  if (Faulted(Call::Lock, folder)) {
    if (::GetLastError() == WAIT_TIMEOUT) waited = WAIT_TIMEOUT;
  } else {
    waited = ::WaitForSingleObject(mutex, 0);
  }
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    try {
      held.push_back({id, mutex});
    } catch (...) {
      ::ReleaseMutex(mutex);
      ::CloseHandle(mutex);
      throw;
    }
    return FolderLock(reinterpret_cast<intptr_t>(mutex));
  }
  ::CloseHandle(mutex);
  if (waited == WAIT_TIMEOUT) return std::nullopt;
  return FolderLock(File::kNone);
}

FolderLock::~FolderLock() {
  if (handle_ == File::kNone) return;
  const HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
  const std::lock_guard<std::mutex> guard(HeldFoldersGuard());
  ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
  std::vector<HeldFolder>& held = HeldFolders();
  held.erase(std::remove_if(held.begin(), held.end(), [&](const HeldFolder& h) { return h.mutex == mutex; }), held.end());
}

// --- Errors ------------------------------------------------------------------------------------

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
    case ERROR_FILENAME_EXCED_RANGE:
      return FileError(kNameTooLong, path);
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

std::string FullPath(const std::string& path) { return Utf8(FullPath(Wide(path))); }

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
