// The one error type of the league-file layer. It carries the exact text the person sees,
// so every layer above only has to show it.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace qvr {

class FileError : public std::runtime_error {
 public:
  FileError(std::string text, std::string path)
      : std::runtime_error(text), text_(std::move(text)), path_(std::move(path)) {}

  // "File not found", "Disk full", "I/O error 5", ...
  const std::string& text() const { return text_; }
  // The file the failure happened on, for callers that want to name it.
  const std::string& path() const { return path_; }

 private:
  std::string text_;
  std::string path_;
};

// Maps an errno value from a failed call on `path` to its FileError.
FileError FileErrorFromErrno(int error, const std::string& path);
// The same for an error code of the standard library, which is an errno value or the
// system's own code.
FileError FileErrorFromErrorCode(const std::error_code& error, const std::string& path);

inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInvalidFilename = "Invalid filename";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline constexpr const char* kReadBeyondEnd = "Read beyond end of file";
// A name longer than the file system takes, for the file or for its whole path.
inline constexpr const char* kNameTooLong = "The file name is too long";

// The text of the error box: the failure's text followed by a period, unless it already ends
// in a period or in a character that sorts before one.
std::string ErrorBoxText(const std::string& text);

// Why a failure with `text` (as the error box says it, or without its period) happened on
// `path`, told from what is there now, for a person to act on: "the folder nowhere does not
// exist", "it is read-only". Empty where the text says it all already ("Disk full").
// `onlyRead`: the work only reads the file, and so may wonder why a read-only one fails.
std::string FailureCause(const std::string& text, const std::string& path, bool onlyRead = false);

}  // namespace qvr
