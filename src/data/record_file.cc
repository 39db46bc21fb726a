#include "data/record_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/file_error.h"
#include "data/paths.h"

namespace qvr {

namespace io_seam {
namespace {
Hook& CurrentHook() {
  static Hook hook;
  return hook;
}
}  // namespace

void SetHook(Hook hook) { CurrentHook() = std::move(hook); }

void Check(Step step, const std::string& path) {
  if (const auto& hook = CurrentHook()) {
    if (const int error = hook(step)) throw FileErrorFromErrno(error, path);
  }
}
}  // namespace io_seam

namespace {

constexpr size_t kBufferSize = 1 << 16;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Only regular files are league files or reports. A file that nobody may write is refused
// even when this process could open it anyway, as root can.
bool Usable(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & kAnyWrite) != 0; }

// Opens an existing or new regular file and tells what it is in `st`. Whatever else is at the
// path is refused before it is opened, since opening a FIFO can block and opening a device can
// do things of its own; O_NONBLOCK and the fstat after the open catch one that took the name's
// place in between (O_NONBLOCK changes nothing for a regular file).
FileDescriptor OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& st) {
  if (::stat(path.c_str(), &st) == 0 && !Usable(st)) throw FileErrorFromErrno(EACCES, path);
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  if (fd < 0) {
    const int error = errno;
    // A FIFO with no reader or a device with nothing behind it: not a file to use either.
    throw FileErrorFromErrno(error == ENXIO ? EACCES : error, path);
  }
  FileDescriptor file(fd);
  if (::fstat(fd, &st) != 0) throw FileErrorFromErrno(errno, path);
  if (!Usable(st)) throw FileErrorFromErrno(EACCES, path);
  return file;
}

// The file whose bytes a rewrite replaces: a symbolic link stays a link and its target
// gets the new contents.
std::string ResolveTarget(const std::string& path) {
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string resolved(real);
    std::free(real);
    return resolved;
  }
  return path;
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

// Creates the file that receives a rewrite's new contents, beside `target`. O_EXCL makes sure
// it is a new file of ours, never something already at that name. Its mode is set without
// touching the process's umask, which is shared by every thread: a file that replaces a new
// name is created with 0666 and the kernel narrows that by the umask (or the folder's default
// ACL) as for any new file; one that replaces an existing file starts private and then takes
// that file's owner and bits.
void CreateTemporary(const std::string& target, const struct stat* existing, const std::string& path,
                     FileDescriptor& fd, TemporaryFile& temporary) {
  const std::string folder = FolderOfPath(target);
  for (int attempt = 1;; ++attempt) {
    std::string name = TemporaryNameIn(folder);
    const int opened = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                              existing != nullptr ? 0600 : 0666);
    if (opened >= 0) {
      fd = FileDescriptor(opened);
      temporary = TemporaryFile(std::move(name));
      break;
    }
    if (errno != EEXIST || attempt == 100) throw FileErrorFromErrno(errno, path);
  }
  if (existing == nullptr) return;
  // Keep the owner too where we are allowed to; when we are not, the file is ours anyway.
  if (::fchown(fd.get(), existing->st_uid, existing->st_gid) != 0) { /* not permitted: keep our own */ }
  if (::fchmod(fd.get(), existing->st_mode & 07777) != 0) throw FileErrorFromErrno(errno, path);
}

}  // namespace

// --- Owners ----------------------------------------------------------------------------------

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  std::swap(fd_, other.fd_);
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

void FileDescriptor::Close(const std::string& path) {
  if (fd_ < 0) return;
  // The descriptor is gone whatever close() answers; EINTR does not mean it is still open.
  if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) throw FileErrorFromErrno(errno, path);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  std::swap(path_, other.path_);
  return *this;
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

OutputBuffer::OutputBuffer(OutputBuffer&& other) noexcept
    : bytes_(std::move(other.bytes_)), used_(std::exchange(other.used_, 0)) {}

void OutputBuffer::Reserve(int fd, const std::string& path, size_t size) {
  if (bytes_.size() - used_ >= size) return;
  Drain(fd, path);
  if (bytes_.size() < size) bytes_.resize(std::max(size, kBufferSize));
}

void OutputBuffer::Add(int fd, const std::string& path, std::string_view bytes) {
  Reserve(fd, path, bytes.size());
  if (bytes.empty()) return;
  std::memcpy(bytes_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void OutputBuffer::Drain(int fd, const std::string& path) {
  size_t done = 0;
  try {
    while (done < used_) {
      io_seam::Check(io_seam::Step::WriteBuffer, path);
      const ssize_t written = ::write(fd, bytes_.data() + done, used_ - done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw FileErrorFromErrno(errno, path);
      if (written == 0) throw FileErrorFromErrno(EIO, path);  // never for a regular file; no endless loop
      done += static_cast<size_t>(written);
    }
  } catch (...) {
    // The part already in the file must not be written a second time by a later try.
    std::memmove(bytes_.data(), bytes_.data() + done, used_ - done);
    used_ -= done;
    throw;
  }
  used_ = 0;
}

void OutputBuffer::DrainQuietly(int fd, const std::string& path) noexcept {
  try {
    Drain(fd, path);
  } catch (...) {
    // Best effort: the failure that is unwinding is the one to report.
  }
}

FileDescriptor OpenOutputFile(const std::string& path, bool append) {
  struct stat st {};
  FileDescriptor fd = OpenRegularFile(path, O_WRONLY | O_CREAT | (append ? O_APPEND : 0), 0666, st);
  // Cut only now that it is known to be a file this program may write.
  if (!append && ::ftruncate(fd.get(), 0) != 0) throw FileErrorFromErrno(errno, path);
  return fd;
}

// --- Record files ----------------------------------------------------------------------------

RecordFile::RecordFile(const std::string& path, size_t recordSize, Mode mode)
    : path_(path), size_(recordSize), mode_(mode) {
  switch (mode) {
    case Mode::Read: {
      struct stat st {};
      fd_ = OpenRegularFile(path, O_RDWR, 0, st);
      count_ = static_cast<uint64_t>(st.st_size) / size_;
      input_.resize(std::max(kBufferSize, size_));
      break;
    }
    case Mode::Create:
      fd_ = OpenOutputFile(path, false);
      break;
    case Mode::Replace: {
      target_ = ResolveTarget(path);
      struct stat st {};
      const bool exists = ::stat(target_.c_str(), &st) == 0;
      if (exists && !Usable(st)) throw FileErrorFromErrno(EACCES, path);
      CreateTemporary(target_, exists ? &st : nullptr, path, fd_, temporary_);
      break;
    }
  }
}

RecordFile::RecordFile(RecordFile&& other) noexcept = default;

RecordFile::~RecordFile() {
  if (mode_ == Mode::Create && fd_.open()) output_.DrainQuietly(fd_.get(), path_);
}

void RecordFile::Fill() {
  // Keep the unread tail and top the buffer up.
  std::memmove(input_.data(), input_.data() + consumed_, filled_ - consumed_);
  filled_ -= consumed_;
  consumed_ = 0;
  while (filled_ < input_.size()) {
    const ssize_t got = ::read(fd_.get(), input_.data() + filled_, input_.size() - filled_);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileErrorFromErrno(errno, path_);
    }
    if (got == 0) break;
    filled_ += static_cast<size_t>(got);
  }
}

void RecordFile::Read(void* record) {
  if (!fd_.open() || mode_ != Mode::Read || AtEnd()) throw FileError(kReadBeyondEnd, path_);
  if (filled_ - consumed_ < size_) {
    Fill();
    if (filled_ < size_) throw FileError(kReadBeyondEnd, path_);
  }
  std::memcpy(record, input_.data() + consumed_, size_);
  consumed_ += size_;
  ++index_;
}

void RecordFile::Write(const void* record) {
  if (!fd_.open() || mode_ == Mode::Read) throw FileErrorFromErrno(EBADF, path_);
  io_seam::Check(io_seam::Step::WriteRecord, path_);
  output_.Add(fd_.get(), path_, std::string_view(static_cast<const char*>(record), size_));
  ++index_;
}

void RecordFile::Close() {
  if (!fd_.open()) return;
  if (mode_ != Mode::Read) output_.Drain(fd_.get(), path_);
  if (mode_ == Mode::Replace) {
    // The new bytes must be on disk before the new name points at them.
    io_seam::Check(io_seam::Step::Sync, path_);
    if (::fdatasync(fd_.get()) != 0) throw FileErrorFromErrno(errno, path_);
  }
  fd_.Close(path_);
  if (mode_ == Mode::Replace) {
    io_seam::Check(io_seam::Step::Rename, path_);
    if (::rename(temporary_.path().c_str(), target_.c_str()) != 0) throw FileErrorFromErrno(errno, path_);
    temporary_.Keep();
  }
}

RecordFile OpenRecordFile(const std::string& path, size_t size) {
  return RecordFile(path, size, RecordFile::Mode::Read);
}

RecordFile CreateRecordFile(const std::string& path, size_t size) {
  return RecordFile(path, size, RecordFile::Mode::Create);
}

RecordFile ReplaceRecordFile(const std::string& path, size_t size) {
  return RecordFile(path, size, RecordFile::Mode::Replace);
}

}  // namespace qvr
