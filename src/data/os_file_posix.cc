// The file seam on POSIX systems: descriptors, stat, fdatasync, rename and flock.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "data/os_file.h"
#include "data/os_file_native.h"
#include "data/paths.h"

namespace qvr::os {

namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Every system call below asks the hook first; a fault becomes the call's errno, so that it
// takes the road a real failure takes.
bool Faulted(Call call, const std::string& path) {
  if (const int error = InjectedFault(call, path)) {
    errno = error;
    return true;
  }
  return false;
}

int Descriptor(const File& file) { return static_cast<int>(file.handle()); }

// Gives the open file the permission bits `mode`, hook first (Call::Protect). Where the file
// system keeps no bits at all (FAT through FUSE, some shares), fchmod answers that it cannot:
// the file then has what that file system gives every file, and works as well.
void SetMode(const File& file, mode_t mode, const std::string& name, const std::string& path) {
  if (!Faulted(Call::Protect, name) && ::fchmod(Descriptor(file), mode) == 0) return;
  if (errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP) return;
  throw FileErrorFromErrno(errno, path);
}

// Only regular files are league files or reports. A file that nobody may write is refused
// even when this process could open it anyway, as root can.
bool Writable(const struct stat& st) { return (st.st_mode & kAnyWrite) != 0; }

// Opens an existing regular file and tells what it is in `st`. Whatever else is at the path
// is refused before it is opened, since opening a FIFO can block and opening a device can do
// things of its own; O_NONBLOCK and the fstat after the open catch one that took the name's
// place in between (O_NONBLOCK changes nothing for a regular file).
File OpenRegularFile(const std::string& path, int flags, bool mustBeWritable, struct stat& st) {
  const auto usable = [&] { return S_ISREG(st.st_mode) && (!mustBeWritable || Writable(st)); };
  if (::stat(path.c_str(), &st) == 0 && !usable()) throw FileErrorFromErrno(EACCES, path);
  if (Faulted(Call::Open, path)) throw FileErrorFromErrno(errno, path);
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // A FIFO with no reader or a device with nothing behind it: not a file to use either.
    throw FileErrorFromErrno(error == ENXIO ? EACCES : error, path);
  }
  File file(fd);
  if (::fstat(fd, &st) != 0) throw FileErrorFromErrno(errno, path);
  if (!usable()) throw FileErrorFromErrno(EACCES, path);
  return file;
}

}  // namespace

// Not every file system can sync a folder; what was named in it has happened either way, so a
// failure here changes nothing.
void SyncFolderQuietly(const std::string& folder) noexcept {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (!Faulted(Call::Sync, folder)) ::fsync(fd);
  ::close(fd);
}

// --- What the common part is written over ------------------------------------------------------

namespace native {

const int kAlreadyExists = EEXIST;
const int kNotAFolder = ENOTDIR;

bool IsThere(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }

// A short name of fixed length: the new contents must be writable beside a file whose own
// name is as long as the system allows. Uniqueness is up to O_EXCL; the bits only make a clash
// unlikely.
std::string TemporaryNameIn(const std::string& folder) {
  static std::atomic<uint64_t> counter{0};
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           (static_cast<uint64_t>(::getpid()) << 32);
  }
  bits += counter.fetch_add(0x9E3779B97F4A7C15u);
  char name[32];
  std::snprintf(name, sizeof name, ".qvr%012llx", static_cast<unsigned long long>(bits & 0xFFFFFFFFFFFFu));
  return JoinPath(folder, name);
}

// A clone shares the source's blocks until either file is written, where the file system can
// do that (btrfs, XFS, ...); elsewhere the call says it cannot, and the bytes are copied.
bool Cloned(const File& source, const File& copy, const std::string& to) {
  if (!Faulted(Call::Clone, to) && ::ioctl(Descriptor(copy), FICLONE, Descriptor(source)) == 0) return true;
  switch (errno) {
    case EOPNOTSUPP:
    case ENOTTY:
    case EXDEV:
    case EINVAL:
    case ENOSYS:
      return false;
    default:
      throw FileErrorFromErrno(errno, to);
  }
}

void ProtectAndClose(File& copy, const std::string& to) {
  SetMode(copy, S_IRUSR | S_IRGRP | S_IROTH, to, to);
  copy.Close(to);
}

}  // namespace native

// --- File --------------------------------------------------------------------------------------

File::~File() {
  if (open()) ::close(Descriptor(*this));
}

size_t File::Read(char* data, size_t size, const std::string& path) {
  for (;;) {
    if (Faulted(Call::Read, path)) throw FileErrorFromErrno(errno, path);
    const ssize_t got = ::read(Descriptor(*this), data, size);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw FileErrorFromErrno(errno, path);
  }
}

size_t File::Write(const char* data, size_t size, const std::string& path) {
  for (;;) {
    if (Faulted(Call::Write, path)) throw FileErrorFromErrno(errno, path);
    const ssize_t written = ::write(Descriptor(*this), data, size);
    if (written > 0) return static_cast<size_t>(written);
    if (written == 0) throw FileErrorFromErrno(EIO, path);  // never for a regular file; no endless loop
    if (errno != EINTR) throw FileErrorFromErrno(errno, path);
  }
}

void File::Sync(const std::string& path) {
  // The data is what a reader needs; the times can follow.
  if (Faulted(Call::Sync, path) || ::fdatasync(Descriptor(*this)) != 0) throw FileErrorFromErrno(errno, path);
}

void File::StartWriteBack(uint64_t offset, uint64_t length) noexcept {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(Descriptor(*this), static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#else
  (void)offset, (void)length;
#endif
}

void File::Close(const std::string& path) {
  if (!open()) return;
  const int fd = static_cast<int>(std::exchange(handle_, kNone));
  if (Faulted(Call::Close, path)) {
    const int error = errno;
    ::close(fd);
    throw FileErrorFromErrno(error, path);
  }
  // The descriptor is gone whatever close() answers; EINTR does not mean it is still open.
  if (::close(fd) != 0 && errno != EINTR) throw FileErrorFromErrno(errno, path);
}

// --- Files by name -----------------------------------------------------------------------------

Status Examine(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  const Kind kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
  return {kind, Writable(st), kind == Kind::Regular ? static_cast<uint64_t>(st.st_size) : 0};
}

std::optional<FileId> IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

File OpenForUpdate(const std::string& path, uint64_t& size) {
  struct stat st {};
  File file = OpenRegularFile(path, O_RDWR, true, st);
  size = static_cast<uint64_t>(st.st_size);
  return file;
}

File OpenForReading(const std::string& path, uint64_t& size) {
  struct stat st {};
  File file = OpenRegularFile(path, O_RDONLY, false, st);
  size = static_cast<uint64_t>(st.st_size);
  return file;
}

File CreateNewFile(const std::string& path) {
  if (Faulted(Call::Open, path)) throw FileErrorFromErrno(errno, path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) throw FileErrorFromErrno(errno, path);
  return File(fd);
}

namespace {

// Where the file system ignores case (exFAT, a share, a folder made to), a file is named as the
// folder holds it, not as it was typed, so that a replacement keeps the name it had. Told at the
// cost of one look-up where case counts: the name with its case swapped is nothing there, or
// another file.
std::string AsStored(const std::string& target) {
  const std::string name = FileNameOfPath(target);
  std::string swapped = name;
  bool letters = false;
  for (char& c : swapped) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || !std::isalpha(byte)) continue;
    letters = true;
    c = static_cast<char>(std::islower(byte) ? std::toupper(byte) : std::tolower(byte));
  }
  if (!letters) return target;
  const std::string folder = FolderOfPath(target);
  struct stat typed {}, other {};
  if (::stat(target.c_str(), &typed) != 0 || ::stat(JoinPath(folder, swapped).c_str(), &other) != 0 ||
      typed.st_dev != other.st_dev || typed.st_ino != other.st_ino)
    return target;
  try {
    const std::vector<std::string> names = FolderEntries(folder);
    // Two names of one file, each as typed, on a system that tells case apart.
    if (std::find(names.begin(), names.end(), name) != names.end()) return target;
    for (const std::string& held : names) {
      if (held.size() == name.size() &&
          std::equal(held.begin(), held.end(), name.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        return JoinPath(folder, held);
    }
  } catch (const FileError&) {
  }
  return target;
}

}  // namespace

std::string ReplacedFile(const std::string& path) {
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string resolved(real);
    std::free(real);
    return AsStored(resolved);
  }
  return path;
}

// O_EXCL makes sure the temporary is a new file of ours, never something already at that
// name. Its mode is set without touching the process's umask, which is shared by every
// thread: a file that replaces a new name is created with 0666 and the kernel narrows that by
// the umask (or the folder's default ACL) as for any new file; one that replaces an existing
// file starts private and then takes that file's owner and bits.
File CreateTemporaryBeside(const std::string& target, const std::string& path, std::string& name) {
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  const std::string folder = FolderOfPath(target);
  File file;
  for (int attempt = 1;; ++attempt) {
    std::string candidate = native::TemporaryNameIn(folder);
    if (Faulted(Call::Open, candidate)) throw FileErrorFromErrno(errno, path);
    const int opened =
        ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, exists ? 0600 : 0666);
    if (opened >= 0) {
      file = File(opened);
      name = std::move(candidate);
      break;
    }
    if (errno != EEXIST || attempt == 100) throw FileErrorFromErrno(errno, path);
  }
  if (!exists) return file;
  try {
    // Keep the owner too where we are allowed to; when we are not, the file is ours anyway.
    if (::fchown(Descriptor(file), existing.st_uid, existing.st_gid) != 0) { /* not permitted: keep our own */ }
    SetMode(file, existing.st_mode & 07777, name, path);
  } catch (...) {
    file = File();
    RemoveQuietly(name);
    throw;
  }
  return file;
}

std::optional<Status> ExamineUnlessLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Status{};
  if (S_ISLNK(st.st_mode)) return std::nullopt;
  const Kind kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
  return Status{kind, Writable(st), kind == Kind::Regular ? static_cast<uint64_t>(st.st_size) : 0};
}

namespace {

// An unnamed file is named through its entry in /proc: linkat() with AT_EMPTY_PATH takes a
// privilege that a program is not given.
std::string ProcEntryOf(const File& file) { return "/proc/self/fd/" + std::to_string(Descriptor(file)); }

bool ProcEntriesThere() {
  static const bool there = ::access("/proc/self/fd", X_OK) == 0;
  return there;
}

}  // namespace

// Created as any new file is (0666 narrowed by the umask, or the folder's defaults). A file
// system without unnamed files says so with EOPNOTSUPP, a kernel without them with EISDIR.
File CreateUnnamedBeside(const std::string& target, const std::string& path) {
#ifdef O_TMPFILE
  if (!ProcEntriesThere()) return File();
  const std::string folder = FolderOfPath(target);
  if (Faulted(Call::Open, target)) throw FileErrorFromErrno(errno, path);
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd >= 0) return File(fd);
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return File();
  throw FileErrorFromErrno(errno, path);
#else
  (void)target, (void)path;
  return File();
#endif
}

void NameNewFile(const File& file, const std::string& target, const std::string& path) {
  const std::string entry = ProcEntryOf(file);
  if (Faulted(Call::Rename, target)) throw FileErrorFromErrno(errno, path);
  if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  if (errno != EEXIST) throw FileErrorFromErrno(errno, path);
  // Something took the name since it was found free: the new file replaces it, as a rename
  // of a temporary would have.
  const std::string temporary = TemporaryNameBeside(target);
  if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0)
    throw FileErrorFromErrno(errno, path);
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    RemoveQuietly(temporary);
    throw FileErrorFromErrno(error, path);
  }
}

namespace {

// The errors of link() that say the file system cannot give this file a second name, as
// opposed to a failure of the disk or of the permissions to write the folder.
bool CannotLink(int error) {
  return error == EXDEV || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
         error == ENOSYS;
}

}  // namespace

void KeepAs(const std::string& path, const std::string& keep, bool durable) {
  if (Faulted(Call::Link, keep) || ::link(path.c_str(), keep.c_str()) != 0) {
    if (!CannotLink(errno)) throw FileErrorFromErrno(errno, path);
    CopyToNewFile(path, keep, durable);
  }
}

void PutInPlace(const std::string& temporary, const std::string& target, const std::string& path, bool durable,
                const std::string& keepEarlierAs) {
  struct stat st {};
  if (!keepEarlierAs.empty() && ::stat(target.c_str(), &st) == 0) {
    KeepAs(target, keepEarlierAs, durable);
    // The second name must last as long as the first one's replacement does.
    if (durable) SyncFolderQuietly(FolderOfPath(keepEarlierAs));
  }
  if (Faulted(Call::Rename, target) || ::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (!keepEarlierAs.empty()) RemoveQuietly(keepEarlierAs);
    throw FileErrorFromErrno(error, path);
  }
  if (durable) SyncFolderQuietly(FolderOfPath(target));
}

void MoveAside(const std::string& path, const std::string& to) {
  if (Faulted(Call::Rename, to)) throw FileErrorFromErrno(errno, path);
  if (::rename(path.c_str(), to.c_str()) == 0) return;
  if (errno != EXDEV) throw FileErrorFromErrno(errno, path);
  CopyToNewFile(path, to, true);
  if (Faulted(Call::Remove, path) || ::unlink(path.c_str()) != 0) {
    const int error = errno;
    RemoveQuietly(to);
    throw FileErrorFromErrno(error, path);
  }
}


void CheckNameFits(const std::string& path) {
  long most = ::pathconf(FolderOfPath(path).c_str(), _PC_NAME_MAX);
  if (most <= 0) most = NAME_MAX;
  if (FileNameOfPath(path).size() > static_cast<size_t>(most) || path.size() >= PATH_MAX)
    throw FileErrorFromErrno(ENAMETOOLONG, path);
}

std::optional<std::string> NameInOtherCase(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return std::nullopt;
  const std::string folder = FolderOfPath(path);
  const std::string wanted = FileNameOfPath(path);
  const auto sameIgnoringCase = [&](std::string_view name) {
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return std::nullopt;
  std::optional<std::string> found;
  bool several = false;
  while (const dirent* entry = ::readdir(entries)) {
    if (!sameIgnoringCase(entry->d_name)) continue;
    several = found.has_value();
    if (several) break;
    found = JoinPath(folder, entry->d_name);
  }
  ::closedir(entries);
  if (several) return std::nullopt;
  return found;
}

void RemoveQuietly(const std::string& path) noexcept {
  try {
    if (!Faulted(Call::Remove, path)) ::unlink(path.c_str());
  } catch (...) {
    // A hook that throws changes nothing here.
  }
}

void RemoveFile(const std::string& path) {
  if (Faulted(Call::Remove, path) || ::unlink(path.c_str()) != 0) throw FileErrorFromErrno(errno, path);
}

std::string TemporaryNameBeside(const std::string& target) {
  for (;;) {
    std::string name = native::TemporaryNameIn(FolderOfPath(target));
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return name;
  }
}

void RemoveStaleTemporaries(const std::string& folder) noexcept {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(entries)) {
    if (IsTemporaryName(entry->d_name)) stale.emplace_back(entry->d_name);
  }
  ::closedir(entries);
  for (const std::string& name : stale) {
    const std::string path = JoinPath(folder, name);
    struct stat st {};
    // Only a file of ours: never a folder or a link that happens to carry such a name.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) RemoveQuietly(path);
  }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) throw FileErrorFromErrno(errno, folder);
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(entries);
  if (error != 0) throw FileErrorFromErrno(error, folder);
  std::sort(names.begin(), names.end());
  return names;
}

void HideFolder(const std::string&) noexcept {}

std::string CreateTemporaryFolder(const std::string& prefix) {
  std::error_code error;
  const std::string base = std::filesystem::temp_directory_path(error).string();
  if (error) throw FileErrorFromErrno(error.value(), "the temporary folder");
  std::string pattern = JoinPath(base, prefix + "XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) throw FileErrorFromErrno(errno, pattern);
  return pattern;
}

// --- Kept copies ----------------------------------------------------------------------------------

void RenameFolder(const std::string& from, const std::string& to, bool durable) {
  // The folder's own names are on the disk before it is given the new one.
  if (durable) SyncFolderQuietly(from);
  if (Faulted(Call::Rename, to)) throw FileErrorFromErrno(errno, to);
  // Never over what is there, not even an empty folder, which a plain rename would replace.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) throw FileErrorFromErrno(errno, to);
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) throw FileErrorFromErrno(EEXIST, to);
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileErrorFromErrno(errno, to);
  }
  if (durable) SyncFolderQuietly(FolderOfPath(to));
}

void RemoveFolderQuietly(const std::string& folder) noexcept {
  try {
    for (const std::string& name : FolderEntries(folder)) RemoveQuietly(JoinPath(folder, name));
    if (!Faulted(Call::Remove, folder)) ::rmdir(folder.c_str());
  } catch (...) {
    // A folder that cannot be listed stays, as does a hook that throws.
  }
}

void RemoveNamedFilesQuietly(const std::string& folder, const std::vector<std::string>& names) noexcept {
  // Each name is removed from the folder opened, never through a link in its place.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  try {
    for (const std::string& name : names) {
      if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) continue;
      if (!Faulted(Call::Remove, JoinPath(folder, name))) ::unlinkat(fd, name.c_str(), 0);
    }
    // rmdir() takes no link, and no folder that still holds anything.
    if (!Faulted(Call::Remove, folder)) ::rmdir(folder.c_str());
  } catch (...) {
    // A hook that throws changes nothing here.
  }
  ::close(fd);
}

void RemoveLinkQuietly(const std::string& path) noexcept {
  try {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && !Faulted(Call::Remove, path)) ::unlink(path.c_str());
  } catch (...) {
    // A hook that throws changes nothing here.
  }
}

// --- Folder locks --------------------------------------------------------------------------------

// flock on the folder itself: no lock file to make or leave behind, released by the system
// when the process ends however it ends, and separate for each open, so that two locks of one
// process exclude each other too.
std::optional<FolderLock> FolderLock::TryTake(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FolderLock(File::kNone);
  for (;;) {
    if (!Faulted(Call::Lock, folder) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(fd);
    const int error = errno;
    if (error == EINTR) continue;
    ::close(fd);
    if (error == EWOULDBLOCK) return std::nullopt;
    return FolderLock(File::kNone);
  }
}

FolderLock::~FolderLock() {
  if (handle_ != File::kNone) ::close(static_cast<int>(handle_));
}

FileError FileErrorFromSystem(int code, const std::string& path) { return FileErrorFromErrno(code, path); }

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(LibraryPath(path), error);
  return error ? path : PathText(full);
}

// --- Paths -------------------------------------------------------------------------------------

bool IsSeparator(char c) { return c == '/'; }

size_t RootLength(std::string_view path) { return !path.empty() && path[0] == '/' ? 1 : 0; }

char PreferredSeparator() { return '/'; }

}  // namespace qvr::os
