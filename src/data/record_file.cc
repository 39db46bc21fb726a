#include "data/record_file.h"

#include <algorithm>
#include <cstring>

#include "data/file_error.h"

namespace qvr {

namespace {

// Large enough that a piece of records goes to the output in one write of its own (past the
// output's buffer), small enough to stay in the processor's cache while it is worked on.
constexpr size_t kBufferSize = 1 << 18;

}  // namespace

RecordReader::RecordReader(std::string path, size_t recordSize) : path_(std::move(path)), size_(recordSize) {
  file_ = os::OpenForUpdate(path_, bytes_);
  count_ = bytes_ / size_;
  // Never more than the file holds, so that a small file (a team file) costs no more memory
  // than its bytes; never less than one record.
  capacity_ = std::max<size_t>(static_cast<size_t>(std::min<uint64_t>(kBufferSize, bytes_)), size_);
  input_.reset(new char[capacity_]);
}

void RecordReader::Fill() {
  // Keep the unread part and top the buffer up.
  std::memmove(input_.get(), input_.get() + consumed_, filled_ - consumed_);
  filled_ -= consumed_;
  consumed_ = 0;
  while (filled_ < capacity_) {
    const size_t got = file_.Read(input_.get() + filled_, capacity_ - filled_, path_);
    if (got == 0) break;
    filled_ += got;
  }
}

void RecordReader::ReadBytes(void* record) {
  if (AtEnd()) throw FileError(kReadBeyondEnd, path_);
  if (filled_ - consumed_ < size_) {
    Fill();
    // The file was cut short since it was opened.
    if (filled_ < size_) throw FileError(kReadBeyondEnd, path_);
  }
  std::memcpy(record, input_.get() + consumed_, size_);
  consumed_ += size_;
  ++index_;
}

void RecordReader::ReadManyBytes(void* records, size_t count) {
  if (count > count_ - index_) throw FileError(kReadBeyondEnd, path_);
  char* to = static_cast<char*>(records);
  // Through the buffer, a piece at a time: the kernel copies into memory that is in the cache,
  // and the records are touched once, by the copy out of it.
  for (size_t left = count * size_; left > 0;) {
    if (filled_ == consumed_) {
      Fill();
      // The file was cut short since it was opened.
      if (filled_ == consumed_) throw FileError(kReadBeyondEnd, path_);
    }
    const size_t piece = std::min(left, filled_ - consumed_);
    std::memcpy(to, input_.get() + consumed_, piece);
    consumed_ += piece;
    to += piece;
    left -= piece;
  }
  index_ += count;
}

std::span<char> RecordReader::ReadPieceBytes() {
  if (AtEnd()) return {};
  if (filled_ - consumed_ < size_) {
    Fill();
    // The file was cut short since it was opened.
    if (filled_ - consumed_ < size_) throw FileError(kReadBeyondEnd, path_);
  }
  const size_t count = static_cast<size_t>(std::min<uint64_t>((filled_ - consumed_) / size_, count_ - index_));
  char* const first = input_.get() + consumed_;
  consumed_ += count * size_;
  index_ += count;
  return {first, count * size_};
}

std::string RecordReader::Tail() {
  if (!AtEnd()) throw std::logic_error("the tail of a record file read before its records");
  if (tailRead_) return tail_;
  const size_t wanted = static_cast<size_t>(bytes_ % size_);
  if (filled_ - consumed_ < wanted) Fill();
  // As much of it as is still there, should the file have been cut short meanwhile.
  tail_.assign(input_.get() + consumed_, std::min(wanted, filled_ - consumed_));
  tailRead_ = true;
  // The file is read whole: it is let go of, so that its new contents can take its place
  // (Windows replaces no file that is still open).
  file_ = os::File();
  return tail_;
}

}  // namespace qvr
