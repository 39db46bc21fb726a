// The one place where the league-file layer meets the operating system: files opened, read,
// written, synced and put in place atomically, what a path names, and how paths are written.
// Each system has its own implementation (os_file_posix.cc, os_file_windows.cc), chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/file_error.h"

namespace qvr::os {

// An open file of the system, closed when its owner goes. Every failure is thrown as the
// FileError of the path given.
class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool open() const { return handle_ != kNone; }
  // Reads up to `size` bytes and says how many came; 0 only at the end of the file.
  size_t Read(char* data, size_t size, const std::string& path);
  // Writes some of the bytes, at least one, and says how many went.
  size_t Write(const char* data, size_t size, const std::string& path);
  // Puts the bytes written so far on the disk itself.
  void Sync(const std::string& path);
  // Closes now, so that a failure of the close itself is reported.
  void Close(const std::string& path);

  // For the implementations: the system's own handle (a descriptor, or a HANDLE).
  static constexpr intptr_t kNone = -1;
  explicit File(intptr_t handle) : handle_(handle) {}
  intptr_t handle() const { return handle_; }

 private:
  intptr_t handle_ = kNone;
};

// What a path names, following symbolic links. Only a regular file is a league file or a
// report; `writable` says whether anybody may write it (a write permission bit, or no
// read-only attribute).
enum class Kind { Missing, Regular, Folder, Other };
struct Status {
  Kind kind = Kind::Missing;
  bool writable = false;
};
Status Examine(const std::string& path);

// An existing regular file that may be written, opened for reading and writing with other
// programs free to read and write it meanwhile; `size` gets its length in bytes. Anything
// else at the path is refused with "File access denied" without being opened for use.
File OpenForUpdate(const std::string& path, uint64_t& size);

// A regular file that may be written, opened for writing and created when missing (as any
// program creates a new file). An existing one is cut to length 0, or, with `append`, written
// at its end. Anything else at the path is left alone and refused.
File OpenOutput(const std::string& path, bool append);

// The file whose bytes a rewrite of `path` replaces: a symbolic link's target, so that the
// link stays a link.
std::string ReplacedFile(const std::string& path);

// Creates a new file of ours beside `target`, under a short name given back in `name`, to
// receive the bytes that will replace `target`. When `target` exists, what it may be written
// by and who owns it are carried over (here or when it is put in place). Failures are
// reported on `path`.
File CreateTemporaryBeside(const std::string& target, const std::string& path, std::string& name);

// Puts the closed file `temporary` in the place of `target` in one step: a reader sees either
// the old file or the new one, never a mix. Failures are reported on `path`.
void PutInPlace(const std::string& temporary, const std::string& target, const std::string& path);

// Removes a file that is not wanted any more; a failure is ignored.
void RemoveQuietly(const std::string& path) noexcept;

// Creates a folder and those above it that are missing; an existing folder is fine.
void CreateFolders(const std::string& path);

// The FileError of a failed call on `path` with the system's own error code: errno on POSIX
// systems, GetLastError() on Windows.
FileError FileErrorFromSystem(int code, const std::string& path);

// --- How paths are written --------------------------------------------------------------------

// Whether `c` separates folders: "/" everywhere, and "\" too on Windows.
bool IsSeparator(char c);
// The length of the part of `path` that names where it starts from and no folder: "/" on
// POSIX systems; on Windows also "C:", "C:\", "\\server\share\" and "\\?\C:\". 0 for a
// relative path.
size_t RootLength(std::string_view path);
// The separator put between a folder and a name when the folder shows none of its own.
char PreferredSeparator();

}  // namespace qvr::os
