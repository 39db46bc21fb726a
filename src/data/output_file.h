// Every file this program writes goes through here: the bytes go to a temporary file beside
// the final name and take its place in one step, only when they are whole and Commit() is
// called. Whatever happens before, the name keeps the earlier file, or none: never a part.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_hash.h"
#include "data/file_error.h"
#include "data/file_keeper.h"
#include "data/os_file.h"

namespace qvr {

class OutputFile {
 public:
  // How far the new contents must have got when Commit() returns. Either way they take the
  // name whole or not at all, also when the program is killed.
  enum class Durability {
    Whole,               // a power cut right after may leave the earlier file under the name
    ThroughPowerCut,     // on the disk, and the name pointing at them, before Commit() returns
  };

  // Starts the new contents of `path`. What is at the path must be a regular file that may be
  // written, or nothing; anything else is refused with "File access denied" and left alone.
  OutputFile(std::string path, Durability durability);
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Discards the new contents unless they were committed.
  ~OutputFile();

  // Buffered; a failure of the writing out throws FileError. A failure sticks: the new
  // contents are discarded, and a later Write() or Commit() throws the same error again, so
  // that a caller who went on after it can never put a part in place.
  void Write(std::string_view bytes);
  // Writes out and closes the new contents and puts them in place of the old file; with
  // Durability::ThroughPowerCut it syncs them before, and the folder after, the rename.
  // `keeper` is told before and after, and keeps the old file first where it asks to.
  // Nothing can be written afterwards.
  void Commit(FileKeeper& keeper);

  const std::string& path() const { return path_; }

 private:
  void Drain();
  void Put(std::string_view bytes);
  void Discard() noexcept;
  // Throws the failure that stopped the new contents, or EBADF once they were put in place.
  [[noreturn]] void ThrowUnusable() const;

  std::string path_;       // as the caller named it, for errors
  Durability durability_;
  std::string target_;     // the file that receives the new bytes (a link's target)
  std::string temporary_;  // where they are written first; empty once committed or discarded
  os::File file_;
  std::vector<char> buffer_;
  uint64_t written_ = 0;  // bytes given so far
  uint64_t drained_ = 0;      // bytes handed to the file so far
  uint64_t writtenBack_ = 0;  // of those, the bytes whose writing back was started
  ContentHash hash_;      // of those bytes, taken as they come
  std::optional<FileError> failure_;  // the failure that discarded the new contents
};

}  // namespace qvr
