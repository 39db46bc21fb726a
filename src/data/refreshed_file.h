// An output that is made again and again from other files, such as a page of the website: put
// in place whole as OutputFile puts a file, but only where its bytes differ from those of the
// file already there, which is otherwise left as it is. Cheaper per file than OutputFile, for
// the thousands of them a site has; no journal keeps what it replaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_hash.h"
#include "data/file_error.h"
#include "data/os_file.h"
#include "data/output_file.h"

namespace qvr {

class RefreshedFile {
 public:
  // Starts the new contents of `path`. What is there must be a regular file that may be
  // written, or nothing, as for OutputFile; a symbolic link is written through, to its target,
  // by an OutputFile.
  explicit RefreshedFile(std::string path);
  // For a name that the caller found free in its folder's names, just read: the new file is
  // made without looking again, and should something have taken the name since, it is
  // replaced whole, as a rename replaces a file.
  struct FoundFree {};
  RefreshedFile(std::string path, FoundFree);
  RefreshedFile(const RefreshedFile&) = delete;
  RefreshedFile& operator=(const RefreshedFile&) = delete;
  // Discards the new contents unless they were committed.
  ~RefreshedFile();

  // Buffered; a failure throws FileError and sticks, as OutputFile's does.
  void Write(std::string_view bytes);
  // Puts the new contents in place of the file there, or under the free name; a file that
  // holds them already is left untouched. Says whether the file at the path changed.
  bool Commit();

  const std::string& path() const { return path_; }

 private:
  enum class Mode {
    Comparing,  // with the file there, as far as the bytes given go
    Creating,   // the name was free
    Replacing,  // into a temporary that takes the place of the file there
    Through,    // a link: an OutputFile does it all
    Done,
  };
  void Create();
  void Put(std::string_view bytes);
  void Compare(std::string_view bytes);
  void StartReplacing();
  void Discard() noexcept;
  [[noreturn]] void ThrowUnusable() const;

  std::string path_;
  Mode mode_ = Mode::Done;
  std::optional<OutputFile> through_;
  os::File existing_;     // the file there, read as far as compared_
  uint64_t existingSize_ = 0;
  uint64_t compared_ = 0;  // bytes found the same as the file's
  std::optional<ContentHash> comparedHash_;  // of those bytes, to check the file again against them
  os::File file_;           // the new contents
  bool unnamed_ = false;    // file_ has no name yet
  std::string temporary_;   // file_'s name until it is put in place; empty for none
  std::vector<char> buffer_;
  std::vector<char> theirs_;  // a piece of the file there
  std::optional<FileError> failure_;
};

}  // namespace qvr
