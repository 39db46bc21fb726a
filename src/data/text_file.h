// The one writer for text reports: single-byte text with CR LF line ends, failing with the
// same error type and texts as the record files, and put in place whole, by Commit(), or not
// at all.
#pragma once

#include <string>
#include <string_view>

#include "data/output_file.h"

namespace qvr {

class TextFile {
 public:
  // Starts the new contents of `path`; an existing file keeps its bytes until Commit().
  explicit TextFile(std::string path) : output_(std::move(path), OutputFile::Durability::Whole) {}

  // The bytes as they are: no byte is converted, a lone LF stays a lone LF.
  void Write(std::string_view text) { output_.Write(text); }
  // `text` followed by "\r\n".
  void WriteLine(std::string_view text = {}) {
    output_.Write(text);
    output_.Write("\r\n");
  }
  // Puts the report in place, the file it replaces kept as `keeper` keeps it; failures throw
  // FileError.
  void Commit(FileKeeper& keeper) { output_.Commit(keeper); }

  const std::string& path() const { return output_.path(); }

 private:
  OutputFile output_;
};

}  // namespace qvr
