// What a change did to one file, said in one line for the person who made it: "289 of 312
// players changed (Age, Contract)", "new, 2401 bytes".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/content_hash.h"
#include "data/file_keeper.h"
#include "journal/entry.h"

namespace qvr::journal {

struct Summary {
  std::string text;
  bool same = false;       // the file holds the same bytes as before
  std::string beforeHash;  // the ContentHash of the earlier file, where it had to be taken
};

class RewriteCount;

// `before` and `after` say whether the file was there and how large it was, and where its bytes
// are (`beforePath`, `afterPath`). A league file, known by its name's extension, is read and
// compared record by record; any other file by its size, and by its hash where the size is the
// same. The new file's hash is known already; the earlier one's is taken only where it is
// needed. `counted`, the watch of the one rewrite that made the new file from the earlier one,
// stands for reading both where it counted every record of them. Failures throw FileError.
Summary Summarize(const std::string& name, const FileState& before, const std::string& beforePath,
                  const FileState& after, const std::string& afterPath, const RewriteCount* counted = nullptr);

// What a rewrite that keeps every record at its place changed, counted from the records it
// tells (RecordsWatch) as it goes, as Summarize counts them in the two files. It counts only
// while every place keeps its player (or stays empty in both); past that, or for a file of no
// league kind or records of another size, it stands for nothing and the files are read.
class RewriteCount final : public RecordsWatch {
 public:
  // For a rewrite of `path` in records of `recordSize` bytes.
  RewriteCount(const std::string& path, size_t recordSize);
  ~RewriteCount() override;
  RewriteCount(const RewriteCount&) = delete;
  RewriteCount& operator=(const RewriteCount&) = delete;

  void Records(const uint8_t* before, const uint8_t* after, size_t count) override;
  void Tail(std::string_view bytes) override;

  // The ContentHash of the file as the rewrite read it, when it was told every byte of a file
  // of `size` bytes: the kept file's, without reading it again.
  std::optional<std::string> BeforeHash(uint64_t size) const;

  struct Counting;

 private:
  friend Summary Summarize(const std::string&, const FileState&, const std::string&, const FileState&,
                           const std::string&, const RewriteCount*);
  std::unique_ptr<Counting> counting_;  // none when it counts nothing
  size_t recordSize_;
  ContentHash read_;       // of every byte told as it was read
  uint64_t readBytes_ = 0;
  bool tailTold_ = false;
};

}  // namespace qvr::journal
