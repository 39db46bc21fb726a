// The one buffered writer for text reports: single-byte text with CR LF line ends, failing with
// the same error type and texts as the record files, and keeping what was written on a failure.
#pragma once

#include <string>
#include <string_view>

#include "data/record_file.h"

namespace qvr {

class TextFile {
 public:
  // Creates `path` anew (an existing file is replaced, cut to length 0).
  static TextFile Create(const std::string& path);
  // Opens `path` to add to its end; creates it when it does not exist.
  static TextFile Append(const std::string& path);

  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&&) = delete;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // Writes out what was buffered, best effort; never throws. A report that ends on a failure
  // keeps the lines written before it.
  ~TextFile();

  // The bytes as they are: no byte is converted, a lone LF stays a lone LF.
  void Write(std::string_view text);
  // `text` followed by "\r\n".
  void WriteLine(std::string_view text = {});
  // Writes out the buffer and closes the file; failures throw FileError.
  void Close();

  const std::string& path() const { return path_; }

 private:
  TextFile(std::string path, os::File fd);
  void CheckOpen() const;

  std::string path_;
  os::File fd_;
  OutputBuffer buffer_;
};

}  // namespace qvr
