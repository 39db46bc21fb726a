/*
 * Turns failed system calls into the messages a person reads: errno values are grouped into a few
 * fixed texts, other error categories go to the system's own mapping, and the closing period is
 * added separately for display.
 */
#include "data/file_error.h"

#include <cerrno>

#include "data/os_file.h"
#include "data/paths.h"

namespace qvr {

namespace {

bool FolderExists(const std::string& path) { return os::Examine(FolderOfPath(path)).kind == os::Kind::Folder; }

}  // namespace

FileError FileErrorFromErrno(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      // ENOENT alone cannot tell a missing file from a missing folder, so the folder is looked up
      // now.
      return FileError(FolderExists(path) ? "File not found" : "Invalid filename", path);
    case ENOTDIR:
      return FileError("Invalid filename", path);
    case EMFILE:
    case ENFILE:
      return FileError("Too many open files", path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return FileError("File access denied", path);
    case ENAMETOOLONG:
      return FileError(kNameTooLong, path);
    case ENOSPC:
#ifdef EDQUOT  // not every C runtime knows quotas
    case EDQUOT:
#endif
      return FileError("Disk full", path);
    default:
      return FileError("I/O error " + std::to_string(error), path);
  }
}

FileError FileErrorFromErrorCode(const std::error_code& error, const std::string& path) {
  if (error.category() == std::generic_category()) return FileErrorFromErrno(error.value(), path);
  return os::FileErrorFromSystem(error.value(), path);
}

std::string ErrorBoxText(const std::string& text) {
  // "I/O error 5" gains a period, a final ")" does not; unsigned, so non-ASCII UTF-8 endings gain
  // one too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
  return text;
}

}  // namespace qvr
