// The file seam on POSIX systems: descriptors, stat, fdatasync and rename.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "data/os_file.h"
#include "data/paths.h"

namespace qvr::os {

namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

int Descriptor(const File& file) { return static_cast<int>(file.handle()); }

// Only regular files are league files or reports. A file that nobody may write is refused
// even when this process could open it anyway, as root can.
bool Usable(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & kAnyWrite) != 0; }

// Opens an existing or new regular file and tells what it is in `st`. Whatever else is at the
// path is refused before it is opened, since opening a FIFO can block and opening a device can
// do things of its own; O_NONBLOCK and the fstat after the open catch one that took the name's
// place in between (O_NONBLOCK changes nothing for a regular file).
File OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& st) {
  if (::stat(path.c_str(), &st) == 0 && !Usable(st)) throw FileErrorFromErrno(EACCES, path);
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  if (fd < 0) {
    const int error = errno;
    // A FIFO with no reader or a device with nothing behind it: not a file to use either.
    throw FileErrorFromErrno(error == ENXIO ? EACCES : error, path);
  }
  File file(fd);
  if (::fstat(fd, &st) != 0) throw FileErrorFromErrno(errno, path);
  if (!Usable(st)) throw FileErrorFromErrno(EACCES, path);
  return file;
}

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

}  // namespace

// --- File --------------------------------------------------------------------------------------

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}

File& File::operator=(File&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

File::~File() {
  if (open()) ::close(Descriptor(*this));
}

size_t File::Read(char* data, size_t size, const std::string& path) {
  for (;;) {
    const ssize_t got = ::read(Descriptor(*this), data, size);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw FileErrorFromErrno(errno, path);
  }
}

size_t File::Write(const char* data, size_t size, const std::string& path) {
  for (;;) {
    const ssize_t written = ::write(Descriptor(*this), data, size);
    if (written > 0) return static_cast<size_t>(written);
    if (written == 0) throw FileErrorFromErrno(EIO, path);  // never for a regular file; no endless loop
    if (errno != EINTR) throw FileErrorFromErrno(errno, path);
  }
}

void File::Sync(const std::string& path) {
  // The data is what a reader needs; the times can follow.
  if (::fdatasync(Descriptor(*this)) != 0) throw FileErrorFromErrno(errno, path);
}

void File::Close(const std::string& path) {
  if (!open()) return;
  // The descriptor is gone whatever close() answers; EINTR does not mean it is still open.
  if (::close(static_cast<int>(std::exchange(handle_, kNone))) != 0 && errno != EINTR)
    throw FileErrorFromErrno(errno, path);
}

// --- Files by name -----------------------------------------------------------------------------

Status Examine(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  const Kind kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
  return {kind, (st.st_mode & kAnyWrite) != 0};
}

File OpenForUpdate(const std::string& path, uint64_t& size) {
  struct stat st {};
  File file = OpenRegularFile(path, O_RDWR, 0, st);
  size = static_cast<uint64_t>(st.st_size);
  return file;
}

File OpenOutput(const std::string& path, bool append) {
  struct stat st {};
  File file = OpenRegularFile(path, O_WRONLY | O_CREAT | (append ? O_APPEND : 0), 0666, st);
  // Cut only now that it is known to be a file this program may write.
  if (!append && ::ftruncate(Descriptor(file), 0) != 0) throw FileErrorFromErrno(errno, path);
  return file;
}

std::string ReplacedFile(const std::string& path) {
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string resolved(real);
    std::free(real);
    return resolved;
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
    std::string candidate = TemporaryNameIn(folder);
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
    if (::fchmod(Descriptor(file), existing.st_mode & 07777) != 0) throw FileErrorFromErrno(errno, path);
  } catch (...) {
    file = File();
    RemoveQuietly(name);
    throw;
  }
  return file;
}

void PutInPlace(const std::string& temporary, const std::string& target, const std::string& path) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) throw FileErrorFromErrno(errno, path);
}

void RemoveQuietly(const std::string& path) noexcept { ::unlink(path.c_str()); }

void CreateFolders(const std::string& path) {
  const size_t root = RootLength(path);
  for (size_t end = root; end <= path.size(); ++end) {
    if (end != path.size() && !IsSeparator(path[end])) continue;
    if (end == root || IsSeparator(path[end - 1])) continue;
    const std::string folder = path.substr(0, end);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) throw FileErrorFromErrno(errno, path);
  }
  if (Examine(path).kind != Kind::Folder) throw FileErrorFromErrno(ENOTDIR, path);
}

FileError FileErrorFromSystem(int code, const std::string& path) { return FileErrorFromErrno(code, path); }

// --- Paths -------------------------------------------------------------------------------------

bool IsSeparator(char c) { return c == '/'; }

size_t RootLength(std::string_view path) { return !path.empty() && path[0] == '/' ? 1 : 0; }

char PreferredSeparator() { return '/'; }

}  // namespace qvr::os
