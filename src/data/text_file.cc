/*
 * Sends text through a buffer to an output file that Create() and Append() open with a different
 * flag. Writes need the file open; Close() drains the buffer before it closes the file, and the
 * destructor drains what is left when the file is still open.
 */
#include "data/text_file.h"

#include <cerrno>
#include <utility>

#include "data/file_error.h"

namespace qvr {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

TextFile TextFile::Create(const std::string& path) { return TextFile(path, OpenOutputFile(path, false)); }

TextFile TextFile::Append(const std::string& path) { return TextFile(path, OpenOutputFile(path, true)); }

TextFile::TextFile(std::string path, os::File fd) : path_(std::move(path)), fd_(std::move(fd)) {}

TextFile::TextFile(TextFile&& other) noexcept = default;

TextFile::~TextFile() {
  if (fd_.open()) buffer_.DrainQuietly(fd_, path_);
}

void TextFile::CheckOpen() const {
  if (!fd_.open()) throw FileErrorFromErrno(EBADF, path_);
}

void TextFile::Write(std::string_view text) {
  CheckOpen();
  io_seam::Check(io_seam::Step::WriteText, path_);
  buffer_.Add(fd_, path_, text);
}

void TextFile::WriteLine(std::string_view text) {
  CheckOpen();
  io_seam::Check(io_seam::Step::WriteText, path_);
  // Room for the whole line first, so that a failure never leaves a line without its end.
  buffer_.Reserve(fd_, path_, text.size() + kLineEnd.size());
  buffer_.Add(fd_, path_, text);
  buffer_.Add(fd_, path_, kLineEnd);
}

void TextFile::Close() {
  // Closing a file that is not open does nothing, whereas writing to one throws EBADF.
  if (!fd_.open()) return;
  buffer_.Drain(fd_, path_);
  fd_.Close(path_);
}

}  // namespace qvr
