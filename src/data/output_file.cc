#include "data/output_file.h"

#include <cerrno>
#include <utility>

#include "data/file_error.h"

namespace qvr {

namespace {

constexpr size_t kBufferSize = 1 << 16;
constexpr uint64_t kWriteBackPiece = 1 << 20;

}  // namespace

OutputFile::OutputFile(std::string path, Durability durability) : path_(std::move(path)), durability_(durability) {
  target_ = os::ReplacedFile(path_);
  const os::Status status = os::Examine(target_);
  // Only a writable regular file is replaced; a new name is fine.
  if (status.kind != os::Kind::Missing && (status.kind != os::Kind::Regular || !status.writable))
    throw FileErrorFromErrno(EACCES, path_);
  file_ = os::CreateTemporaryBeside(target_, path_, temporary_);
  buffer_.reserve(kBufferSize);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      durability_(other.durability_),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      file_(std::move(other.file_)),
      buffer_(std::move(other.buffer_)),
      written_(other.written_),
      hash_(std::move(other.hash_)),
      failure_(std::move(other.failure_)) {}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() noexcept {
  if (temporary_.empty()) return;
  file_ = os::File();  // closed before it is removed, as Windows wants it
  os::RemoveQuietly(temporary_);
  temporary_.clear();
}

void OutputFile::ThrowUnusable() const {
  if (failure_) throw *failure_;
  throw FileErrorFromErrno(EBADF, path_);
}

void OutputFile::Drain() {
  Put(std::string_view(buffer_.data(), buffer_.size()));
  buffer_.clear();
}

void OutputFile::Put(std::string_view bytes) {
  file_.WriteAll(bytes, path_);
  drained_ += bytes.size();
  // New contents that must reach the disk before they count go there as they are written, a
  // megabyte at a time, rather than all at once in the sync before the rename.
  if (durability_ == Durability::ThroughPowerCut && drained_ - writtenBack_ >= kWriteBackPiece) {
    file_.StartWriteBack(writtenBack_, drained_ - writtenBack_);
    writtenBack_ = drained_;
  }
}

void OutputFile::Write(std::string_view bytes) {
  if (temporary_.empty()) ThrowUnusable();
  hash_.Add(bytes);
  written_ += bytes.size();
  try {
    if (buffer_.size() + bytes.size() > kBufferSize) {
      Drain();
      // A piece larger than the buffer goes out on its own.
      if (bytes.size() >= kBufferSize) {
        Put(bytes);
        return;
      }
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  } catch (const FileError& error) {
    // Some of the bytes may be in the file and some not: these contents can never be whole.
    failure_ = error;
    Discard();
    throw;
  }
}

void OutputFile::Commit(FileKeeper& keeper) {
  if (temporary_.empty()) ThrowUnusable();
  try {
    Drain();
    const bool durable = durability_ == Durability::ThroughPowerCut;
    // The keeper keeps the old file (and its record says so) while the last of the new bytes
    // go to the disk; they must be there before the name points at them.
    if (durable) file_.StartWriteBack(writtenBack_, drained_ - writtenBack_);
    const std::string keep = keeper.BeforeReplacing(path_, target_, durable);
    if (durable) file_.Sync(path_);
    file_.Close(path_);
    os::PutInPlace(temporary_, target_, path_, durable, keep);
    temporary_.clear();
    keeper.Replaced(path_, target_, written_, hash_.Hex());
  } catch (const FileError& error) {
    failure_ = error;
    Discard();
    throw;
  } catch (...) {
    Discard();
    throw;
  }
}

}  // namespace qvr
