#include "data/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/file_error.h"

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

}  // namespace

// --- Owners ----------------------------------------------------------------------------------

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  std::swap(path_, other.path_);
  return *this;
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) os::RemoveQuietly(path_);
}

OutputBuffer::OutputBuffer(OutputBuffer&& other) noexcept
    : bytes_(std::move(other.bytes_)), used_(std::exchange(other.used_, 0)) {}

void OutputBuffer::Reserve(os::File& file, const std::string& path, size_t size) {
  if (bytes_.size() - used_ >= size) return;
  Drain(file, path);
  if (bytes_.size() < size) bytes_.resize(std::max(size, kBufferSize));
}

void OutputBuffer::Add(os::File& file, const std::string& path, std::string_view bytes) {
  Reserve(file, path, bytes.size());
  if (bytes.empty()) return;
  std::memcpy(bytes_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void OutputBuffer::Drain(os::File& file, const std::string& path) {
  size_t done = 0;
  try {
    while (done < used_) {
      io_seam::Check(io_seam::Step::WriteBuffer, path);
      done += file.Write(bytes_.data() + done, used_ - done, path);
    }
  } catch (...) {
    // The part already in the file must not be written a second time by a later try.
    std::memmove(bytes_.data(), bytes_.data() + done, used_ - done);
    used_ -= done;
    throw;
  }
  used_ = 0;
}

void OutputBuffer::DrainQuietly(os::File& file, const std::string& path) noexcept {
  try {
    Drain(file, path);
  } catch (...) {
    // Best effort: the failure that is unwinding is the one to report.
  }
}

os::File OpenOutputFile(const std::string& path, bool append) { return os::OpenOutput(path, append); }

// --- Record files ----------------------------------------------------------------------------

RecordFile::RecordFile(const std::string& path, size_t recordSize, Mode mode)
    : path_(path), size_(recordSize), mode_(mode) {
  switch (mode) {
    case Mode::Read: {
      uint64_t bytes = 0;
      fd_ = os::OpenForUpdate(path, bytes);
      count_ = bytes / size_;
      input_.resize(std::max(kBufferSize, size_));
      break;
    }
    case Mode::Create:
      fd_ = os::OpenOutput(path, false);
      break;
    case Mode::Replace: {
      target_ = os::ReplacedFile(path);
      const os::Status status = os::Examine(target_);
      // Only a writable regular file is replaced; a new name is fine.
      if (status.kind != os::Kind::Missing && (status.kind != os::Kind::Regular || !status.writable))
        throw FileErrorFromErrno(EACCES, path);
      std::string temporary;
      fd_ = os::CreateTemporaryBeside(target_, path, temporary);
      temporary_ = TemporaryFile(std::move(temporary));
      break;
    }
  }
}

RecordFile::RecordFile(RecordFile&& other) noexcept = default;

RecordFile::~RecordFile() {
  if (mode_ == Mode::Create && fd_.open()) output_.DrainQuietly(fd_, path_);
}

void RecordFile::Fill() {
  // Keep the unread tail and top the buffer up.
  std::memmove(input_.data(), input_.data() + consumed_, filled_ - consumed_);
  filled_ -= consumed_;
  consumed_ = 0;
  while (filled_ < input_.size()) {
    const size_t got = fd_.Read(input_.data() + filled_, input_.size() - filled_, path_);
    if (got == 0) break;
    filled_ += got;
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
  output_.Add(fd_, path_, std::string_view(static_cast<const char*>(record), size_));
  ++index_;
}

void RecordFile::Close() {
  if (!fd_.open()) return;
  if (mode_ != Mode::Read) output_.Drain(fd_, path_);
  if (mode_ == Mode::Replace) {
    // The new bytes must be on disk before the new name points at them.
    io_seam::Check(io_seam::Step::Sync, path_);
    fd_.Sync(path_);
  }
  fd_.Close(path_);
  if (mode_ == Mode::Replace) {
    io_seam::Check(io_seam::Step::Rename, path_);
    os::PutInPlace(temporary_.path(), target_, path_);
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
