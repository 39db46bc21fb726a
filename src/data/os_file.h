// The one place where the league-file layer meets the operating system: files opened, read,
// written, synced and put in place atomically, what a path names, folder locks, and how paths
// are written. Each system has its own implementation (os_file_posix.cc, os_file_windows.cc),
// chosen by the build; what they share is written once (os_file_common.cc).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_error.h"

namespace qvr::os {

// --- What tests can do to the system calls -----------------------------------------------------

// Every call this seam makes to the system, by what it does.
enum class Call { Open, Read, Write, Sync, Close, Rename, Remove, Lock, Link, Clone, Protect, MakeFolder };

// Asked right before each call with the path it is made on (for Rename: the name the file is
// put under). A non-zero answer is a system error code (errno, or GetLastError() on Windows)
// that the call fails with instead of being made; the hook may also change the files first, as
// another program or a failing system would. Tests only: a program never sets one.
using FaultHook = std::function<int(Call, const std::string& path)>;
void SetFaultHook(FaultHook hook);

// --- Open files --------------------------------------------------------------------------------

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
  // Writes all of the bytes.
  void WriteAll(std::string_view bytes, const std::string& path);
  // Puts the bytes written so far on the disk itself.
  void Sync(const std::string& path);
  // Starts putting the `length` bytes written from `offset` on the disk, without waiting, so
  // that a Sync at the end has less to wait for. Only a hint: nothing fails by it.
  void StartWriteBack(uint64_t offset, uint64_t length) noexcept;
  // Closes now, so that a failure of the close itself is reported.
  void Close(const std::string& path);

  // For the implementations: the system's own handle (a descriptor, or a HANDLE).
  static constexpr intptr_t kNone = -1;
  explicit File(intptr_t handle) : handle_(handle) {}
  intptr_t handle() const { return handle_; }

 private:
  intptr_t handle_ = kNone;
};

// --- Files by name -----------------------------------------------------------------------------

// What a path names, following symbolic links. Only a regular file is a league file or a
// report; `writable` says whether anybody may write it (a write permission bit, or no
// read-only attribute).
enum class Kind { Missing, Regular, Folder, Other };
struct Status {
  Kind kind = Kind::Missing;
  bool writable = false;
  uint64_t size = 0;  // of a regular file
};
Status Examine(const std::string& path);

// Which file a path names, following symbolic links: two names of one file (a link, a hard
// link, "./", another case on a system that ignores case) give the same identity.
struct FileId {
  uint64_t device = 0;
  uint64_t index = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
  friend auto operator<=>(const FileId&, const FileId&) = default;
};
// Nothing when nothing is there.
std::optional<FileId> IdentityOf(const std::string& path);

// An existing regular file that may be written, opened for reading and writing with other
// programs free to read and write it meanwhile; `size` gets its length in bytes. Anything
// else at the path is refused with "File access denied" without being opened for use, and
// nothing is ever waited for (a FIFO, a device).
File OpenForUpdate(const std::string& path, uint64_t& size);

// An existing regular file opened for reading only, so that a file nobody may write can still
// be looked at; `size` gets its length. Anything else is refused as OpenForUpdate refuses it.
File OpenForReading(const std::string& path, uint64_t& size);

// A new regular file that nothing was at before, for writing, created as any program creates
// a file (0666 narrowed by the umask, or the folder's defaults).
File CreateNewFile(const std::string& path);

// The file whose bytes an output at `path` replaces: a symbolic link's target, so that the
// link stays a link.
std::string ReplacedFile(const std::string& path);

// What is at `path` when that is not a symbolic link (nor, on Windows, another reparse point),
// told without following it: nothing for a link, whose target an output goes to instead.
std::optional<Status> ExamineUnlessLink(const std::string& path);

// A new file for the bytes that are to take the free name `target`, in `target`'s folder but
// under no name at all until NameNewFile gives it that one: a program killed before leaves
// nothing behind. Where the system makes no such files, a File that is not open, and the
// caller writes a temporary beside instead (CreateTemporaryBeside). Failures are reported on
// `path`.
File CreateUnnamedBeside(const std::string& target, const std::string& path);

// Gives the file that CreateUnnamedBeside made, still open, the name `target` in one step,
// over whatever took that name since. Failures throw FileError on `path`, and the file stays
// without a name.
void NameNewFile(const File& file, const std::string& target, const std::string& path);

// The name of a temporary file of this program: "." + "qvr" + twelve hex digits.
bool IsTemporaryName(std::string_view name);

// Creates a new file of ours beside `target`, under a temporary name given back in `name`, to
// receive the bytes that will replace `target`. When `target` exists, what it may be written
// by and who owns it are carried over (here or when it is put in place). Failures are
// reported on `path`.
File CreateTemporaryBeside(const std::string& target, const std::string& path, std::string& name);

// Puts the closed file `temporary` in the place of `target` in one step: a reader sees either
// the old file or the new one, never a mix, and the new bytes are never lost on the way. With
// `durable`, the new name is made to last through a power cut too before this returns.
// With `keepEarlierAs`, the file that was at `target` stays under that name (a new name in a
// folder on the same volume), kept before the new one takes its place: a second name of the
// same file where the file system has them, a copy where it has not; nothing when no file was
// at `target`. Failures are reported on `path`; after one, `target` holds the earlier file.
void PutInPlace(const std::string& temporary, const std::string& target, const std::string& path, bool durable,
                const std::string& keepEarlierAs = {});

// Gives the file at `path` the second name `keep` (a new name on the same volume), or where the
// file system cannot give a file two names, a copy of it there, synced with `durable`; the new
// name lasts through a power cut once its folder is synced. Failures throw FileError on `path`.
void KeepAs(const std::string& path, const std::string& keep, bool durable);

// Makes what was named in `folder` (a rename, a new file, a second name) last through a power
// cut, where the system needs to be told; a failure is ignored.
void SyncFolderQuietly(const std::string& folder) noexcept;

// Copies the bytes of the file at `from` into a new file `to`, synced to the disk with `durable`;
// nothing is left at `to` after a failure, which throws FileError.
void CopyToNewFile(const std::string& from, const std::string& to, bool durable);

// Moves the file at `path` to `to` (a new name), as a rename where it can be one and as a copy
// and a removal where it cannot (another volume). Failures throw FileError on `path`, with the
// file still at `path`.
void MoveAside(const std::string& path, const std::string& to);



// Fails with "The file name is too long" when the last name of `path`, or the whole path, is
// longer than the system takes for a file in that folder, so that a command can tell before
// it writes any of its outputs. Anything else wrong with the name is left to the call that uses it.
void CheckNameFits(const std::string& path);

// The one name in `path`'s folder that is `path`'s name in another case, where the system
// tells names apart by case and nothing is at `path` itself: a league copied from a system that
// ignores case may hold LEAGUE.TMS where league.tms is looked for. Nothing when there is no such
// name or more than one, and always nothing where the system itself ignores case.
std::optional<std::string> NameInOtherCase(const std::string& path);

// Removes a file that is not wanted any more; a failure is ignored.
void RemoveQuietly(const std::string& path) noexcept;
// Removes a file; a failure throws FileError.
void RemoveFile(const std::string& path);

// A name for a temporary file of this program (IsTemporaryName) beside `target`, free when
// asked: for a second name of a file that is kept only while a command runs.
std::string TemporaryNameBeside(const std::string& target);

// Removes the temporary files of this program (IsTemporaryName) that are in `folder`: left by
// a run that was killed. Only for a folder whose lock is held. Failures are ignored.
void RemoveStaleTemporaries(const std::string& folder) noexcept;

// Creates a folder and those above it that are missing; an existing folder is fine.
void CreateFolders(const std::string& path);

// The names in `folder`, without "." and "..", in byte order so that every system lists them
// alike. Failures throw FileError.
std::vector<std::string> FolderEntries(const std::string& folder);

// Marks a folder as one a file browser does not show at first, where the system marks that
// apart from the name (Windows); elsewhere a name that starts with "." does it. Failures are
// ignored: the folder works as well when shown.
void HideFolder(const std::string& path) noexcept;

// Creates a new folder of ours, that only this user may use, under the system's folder for
// temporary files; its name starts with `prefix`. Gives its path.
std::string CreateTemporaryFolder(const std::string& prefix);

// --- Kept copies ----------------------------------------------------------------------------------

// Copies the regular file `from` to `to`, where nothing may be yet: a clone that shares its
// bytes with `from` until either is written, where the file system makes one, otherwise byte
// for byte. Never a link: a later write to either file leaves the other as it was. The copy is
// on the disk and read-only for everybody before this returns; a failure leaves nothing at `to`.
void CloneOrCopy(const std::string& from, const std::string& to);

// Copies what is left of `source` (read from `from`) to the end of `copy` (written to `to`), in
// large pieces; for the implementations of CloneOrCopy.
void CopyRest(File& source, const std::string& from, File& copy, const std::string& to);

// Makes a new, empty folder of ours inside `parent`, under a temporary name (IsTemporaryName),
// and gives its path.
std::string CreateTemporaryFolderIn(const std::string& parent);

// Gives the folder `from` the name `to`, where nothing may be, in one step. With `durable`, the
// folder's own names and then its new name are made to last through a power cut too.
void RenameFolder(const std::string& from, const std::string& to, bool durable);

// Removes a folder of ours and the files in it, read-only ones too. A failure is ignored: what
// is left stays for a later try.
void RemoveFolderQuietly(const std::string& folder) noexcept;

// Removes the files `names` of `folder` (each a name in it, without a folder), read-only ones
// too, and then the folder itself when that left nothing else in it; nothing when `folder` is
// a symbolic link (or, on Windows, a junction or another reparse point). A link among `names`
// goes itself, never what it names; a folder among them stays. Failures are ignored: what is
// left stays for a later try.
void RemoveNamedFilesQuietly(const std::string& folder, const std::vector<std::string>& names) noexcept;

// Removes the symbolic link at `path` (on Windows also a junction or another reparse point)
// itself, never what it names; anything else there stays. A failure is ignored.
void RemoveLinkQuietly(const std::string& path) noexcept;

// --- One command at a time per folder ------------------------------------------------------------

// An advisory lock on a folder, held by one program at a time until its owner goes. It leaves
// no file behind and stops no program from using the files in the folder.
class FolderLock {
 public:
  // The lock when it is free; nothing while another program (or another lock of this one)
  // holds it. Where a folder cannot be locked at all (it cannot be opened for that, or its file
  // system has no locks), a lock that holds nothing: the work goes on as it would without
  // locks, and whatever it cannot do there it fails on itself.
  static std::optional<FolderLock> TryTake(const std::string& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(intptr_t handle) : handle_(handle) {}
  intptr_t handle_ = File::kNone;
};

// The FileError of a failed call on `path` with the system's own error code: errno on POSIX
// systems, GetLastError() on Windows.
FileError FileErrorFromSystem(int code, const std::string& path);

// The path as a full one, from the root, for a path given relative to the current folder;
// links are not followed. The path as it is when that cannot be told.
std::string FullPath(const std::string& path);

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
