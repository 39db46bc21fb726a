#include "data/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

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
}  // namespace io_seam

namespace {

constexpr size_t kBufferSize = 1 << 16;

void Check(io_seam::Step step, const std::string& path) {
  if (const auto& hook = io_seam::CurrentHook()) {
    if (const int error = hook(step)) throw FileErrorFromErrno(error, path);
  }
}

// A file that nobody may write is refused even when the program runs with rights that
// would let it open the file anyway.
void RefuseReadOnly(const struct stat& st, const std::string& path) {
  if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    throw FileErrorFromErrno(EACCES, path);
}

void RefuseExistingReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) RefuseReadOnly(st, path);
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

void WriteAll(int fd, const char* data, size_t size, const std::string& path) {
  while (size > 0) {
    Check(io_seam::Step::WriteBuffer, path);
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileErrorFromErrno(errno, path);
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
}

}  // namespace

RecordFile::RecordFile(const std::string& path, size_t recordSize, Mode mode)
    : path_(path), size_(recordSize), mode_(mode), buffer_(kBufferSize) {
  switch (mode) {
    case Mode::Read: {
      fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      if (fd_ < 0) throw FileErrorFromErrno(errno, path);
      struct stat st {};
      if (::fstat(fd_, &st) != 0) {
        const int error = errno;
        Discard();
        throw FileErrorFromErrno(error, path);
      }
      if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        Discard();
        throw FileErrorFromErrno(EACCES, path);
      }
      count_ = static_cast<uint64_t>(st.st_size) / size_;
      break;
    }
    case Mode::Create:
      RefuseExistingReadOnly(path);
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd_ < 0) throw FileErrorFromErrno(errno, path);
      break;
    case Mode::Replace: {
      target_ = ResolveTarget(path);
      struct stat st {};
      const bool exists = ::stat(target_.c_str(), &st) == 0;
      if (exists) RefuseReadOnly(st, path);
      std::string pattern = FolderOfPath(target_) + "/." + FileNameOf(target_) + ".XXXXXX";
      fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
      if (fd_ < 0) throw FileErrorFromErrno(errno, path);
      temporary_ = pattern;
      mode_t permissions = 0;
      if (exists) {
        permissions = st.st_mode & 07777;
        // Keep the owner too where we are allowed to; when we are not, the file is ours anyway.
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0) { /* not permitted: keep our own */ }
      } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        permissions = 0666 & ~mask;
      }
      if (::fchmod(fd_, permissions) != 0) {
        const int error = errno;
        Discard();
        throw FileErrorFromErrno(error, path);
      }
      break;
    }
  }
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      size_(other.size_),
      mode_(other.mode_),
      fd_(std::exchange(other.fd_, -1)),
      index_(other.index_),
      count_(other.count_),
      buffer_(std::move(other.buffer_)),
      used_(other.used_),
      filled_(other.filled_) {
  other.temporary_.clear();
}

RecordFile::~RecordFile() { Discard(); }

void RecordFile::Discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void RecordFile::Fill() {
  // Keep the unread tail and top the buffer up.
  std::memmove(buffer_.data(), buffer_.data() + used_, filled_ - used_);
  filled_ -= used_;
  used_ = 0;
  while (filled_ < buffer_.size()) {
    const ssize_t got = ::read(fd_, buffer_.data() + filled_, buffer_.size() - filled_);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileErrorFromErrno(errno, path_);
    }
    if (got == 0) break;
    filled_ += static_cast<size_t>(got);
  }
}

void RecordFile::Read(void* record) {
  if (fd_ < 0 || mode_ != Mode::Read || AtEnd()) throw FileError(kReadBeyondEnd, path_);
  if (filled_ - used_ < size_) {
    if (buffer_.size() < size_) buffer_.resize(size_);
    Fill();
    if (filled_ < size_) throw FileError(kReadBeyondEnd, path_);
  }
  std::memcpy(record, buffer_.data() + used_, size_);
  used_ += size_;
  ++index_;
}

void RecordFile::Flush() {
  WriteAll(fd_, buffer_.data(), used_, path_);
  used_ = 0;
}

void RecordFile::Write(const void* record) {
  if (fd_ < 0 || mode_ == Mode::Read) throw FileErrorFromErrno(EBADF, path_);
  Check(io_seam::Step::WriteRecord, path_);
  if (buffer_.size() - used_ < size_) {
    Flush();
    if (buffer_.size() < size_) buffer_.resize(size_);
  }
  std::memcpy(buffer_.data() + used_, record, size_);
  used_ += size_;
  ++index_;
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  if (mode_ != Mode::Read) Flush();
  if (mode_ == Mode::Replace) {
    // The new bytes must be on disk before the new name points at them.
    Check(io_seam::Step::Sync, path_);
    if (::fdatasync(fd_) != 0) throw FileErrorFromErrno(errno, path_);
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) throw FileErrorFromErrno(errno, path_);
  if (mode_ == Mode::Replace) {
    Check(io_seam::Step::Rename, path_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileErrorFromErrno(errno, path_);
    temporary_.clear();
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
