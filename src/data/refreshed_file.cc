#include "data/refreshed_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace qvr {

namespace {

constexpr size_t kBufferSize = 1 << 16;
constexpr size_t kPieceOfItsOwn = 1 << 12;

}  // namespace

// One look at the name, without following it: only a link needs the resolving that OutputFile
// does for every file.
RefreshedFile::RefreshedFile(std::string path) : path_(std::move(path)) {
  const std::optional<os::Status> there = os::ExamineUnlessLink(path_);
  if (!there) {
    through_.emplace(path_, OutputFile::Durability::Whole);
    mode_ = Mode::Through;
    return;
  }
  switch (there->kind) {
    case os::Kind::Missing:
      Create();
      return;
    case os::Kind::Regular:
      if (!there->writable) break;
      existing_ = os::OpenForReading(path_, existingSize_);
      mode_ = Mode::Comparing;
      return;
    case os::Kind::Folder:
    case os::Kind::Other:
      break;
  }
  // Only a writable regular file is replaced; a new name is fine.
  throw FileErrorFromErrno(EACCES, path_);
}

RefreshedFile::RefreshedFile(std::string path, FoundFree) : path_(std::move(path)) { Create(); }

void RefreshedFile::Create() {
  file_ = os::CreateUnnamedBeside(path_, path_);
  unnamed_ = file_.open();
  if (!unnamed_) file_ = os::CreateTemporaryBeside(path_, path_, temporary_);
  mode_ = Mode::Creating;
}

RefreshedFile::~RefreshedFile() {
  if (mode_ != Mode::Done) Discard();
}

void RefreshedFile::Discard() noexcept {
  existing_ = os::File();
  file_ = os::File();  // an unnamed file goes with its descriptor; a temporary is closed before it is removed
  if (!temporary_.empty()) {
    os::RemoveQuietly(temporary_);
    temporary_.clear();
  }
  mode_ = Mode::Done;
}

void RefreshedFile::ThrowUnusable() const {
  if (failure_) throw *failure_;
  throw FileErrorFromErrno(EBADF, path_);
}

void RefreshedFile::Write(std::string_view bytes) {
  if (mode_ == Mode::Through) return through_->Write(bytes);
  if (mode_ == Mode::Done) ThrowUnusable();
  try {
    if (bytes.size() >= kPieceOfItsOwn || buffer_.size() + bytes.size() > kBufferSize) {
      Put(std::string_view(buffer_.data(), buffer_.size()));
      buffer_.clear();
      // A large piece goes on by itself, without a copy: a whole page, often.
      if (bytes.size() >= kPieceOfItsOwn) return Put(bytes);
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  } catch (const FileError& error) {
    failure_ = error;
    Discard();
    throw;
  }
}

void RefreshedFile::Put(std::string_view bytes) {
  if (mode_ == Mode::Comparing) return Compare(bytes);
  file_.WriteAll(bytes, path_);
}

// A piece at a time against the file there; at the first difference the new contents go to a
// temporary instead. A file of another size differs without being read.
void RefreshedFile::Compare(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t piece = std::min(bytes.size(), kBufferSize);
    bool same = compared_ + piece <= existingSize_;
    if (same) {
      theirs_.resize(std::max(theirs_.size(), piece));
      size_t got = 0;
      while (got < piece) {
        const size_t read = existing_.Read(theirs_.data() + got, piece - got, path_);
        if (read == 0) break;
        got += read;
      }
      same = got == piece && std::memcmp(theirs_.data(), bytes.data(), piece) == 0;
    }
    if (!same) {
      StartReplacing();
      return file_.WriteAll(bytes, path_);
    }
    if (!comparedHash_) comparedHash_.emplace();
    comparedHash_->Add(bytes.substr(0, piece));
    compared_ += piece;
    bytes.remove_prefix(piece);
  }
}

// The new contents begin with the bytes found the same, which have been handed on: they are
// copied from the file there, and checked against what was compared, in case another program
// wrote the file meanwhile.
void RefreshedFile::StartReplacing() {
  existing_ = os::File();  // closed first: Windows does not replace a file that is open
  file_ = os::CreateTemporaryBeside(path_, path_, temporary_);
  mode_ = Mode::Replacing;
  if (compared_ == 0) return;
  uint64_t size = 0;
  os::File again = os::OpenForReading(path_, size);
  ContentHash copied;
  uint64_t left = compared_;
  while (left > 0) {
    const size_t read = again.Read(theirs_.data(), static_cast<size_t>(std::min<uint64_t>(left, theirs_.size())), path_);
    if (read == 0) break;
    copied.Add(std::string_view(theirs_.data(), read));
    file_.WriteAll(std::string_view(theirs_.data(), read), path_);
    left -= read;
  }
  if (left > 0 || copied.Hex() != comparedHash_->Hex()) throw FileErrorFromErrno(EIO, path_);
}

bool RefreshedFile::Commit() {
  if (mode_ == Mode::Through) {
    mode_ = Mode::Done;
    through_->Commit(KeepNothing());
    return true;
  }
  if (mode_ == Mode::Done) ThrowUnusable();
  try {
    Put(std::string_view(buffer_.data(), buffer_.size()));
    buffer_.clear();
    if (mode_ == Mode::Comparing) {
      char more = 0;
      if (compared_ == existingSize_ && existing_.Read(&more, 1, path_) == 0) {
        // The file holds these bytes already: it stays as it is.
        existing_ = os::File();
        mode_ = Mode::Done;
        return false;
      }
      StartReplacing();  // it goes on beyond them
    }
    if (unnamed_) {
      os::NameNewFile(file_, path_, path_);
      unnamed_ = false;
      file_.Close(path_);
    } else {
      file_.Close(path_);
      os::PutInPlace(temporary_, path_, path_, false);
      temporary_.clear();
    }
    mode_ = Mode::Done;
    return true;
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
