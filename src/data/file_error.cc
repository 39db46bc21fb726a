/*
 * Turns failed system calls into FileError texts and, later, explains such a text by looking at
 * the disk again. The two FileErrorFrom functions choose the text when the call fails.
 * FailureCause compares that text with the shared constants and hands missing and denied files to
 * helpers that examine the path as it is now, so its answer describes the present state, not the
 * moment of failure.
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
      // ENOENT alone does not tell a missing file from a missing folder, so the folder is looked
      // at to choose the text.
      return FileError(FolderExists(path) ? kFileNotFound : kInvalidFilename, path);
    case ENOTDIR:
      return FileError(kInvalidFilename, path);
    case EMFILE:
    case ENFILE:
      return FileError("Too many open files", path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return FileError(kFileAccessDenied, path);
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
  // Only generic category values are errno numbers; the same number in another category can mean
  // something else, so the system layer maps it.
  if (error.category() == std::generic_category()) return FileErrorFromErrno(error.value(), path);
  return os::FileErrorFromSystem(error.value(), path);
}

std::string ErrorBoxText(const std::string& text) {
  // "Disk full" gains a period, while a text ending in ")" or "!" stays as it is. The cast makes
  // bytes above 127 sort after the period even where char is signed.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
  return text;
}

namespace {

std::string FolderSaid(const std::string& folder) { return folder == "." ? "the current folder" : "the folder " + folder; }

// A file that is not there, or a name whose folder is not: the nearest folder above it that is
// missing, or that is a file, is the one to name.
std::string MissingCause(const std::string& path) {
  std::string folder = FolderOfPath(path);
  std::string missing;
  // Climbs until a folder exists, so `missing` ends as the topmost missing one: for a/b/c/x.ros
  // where only a exists, it names a/b.
  for (os::Kind kind = os::Examine(folder).kind; kind != os::Kind::Folder; kind = os::Examine(folder).kind) {
    if (kind != os::Kind::Missing) return folder + " is a file, not a folder";
    missing = folder;
    const std::string above = FolderOfPath(folder);
    // A path that is its own folder has nothing above it; without this stop the loop would never
    // end.
    if (above == folder) break;
    folder = above;
  }
  if (!missing.empty()) return FolderSaid(missing) + " does not exist";
  return os::Examine(path).kind == os::Kind::Missing ? "it does not exist" : "";
}

std::string DeniedCause(const std::string& path, bool onlyRead) {
  const os::Status status = os::Examine(path);
  switch (status.kind) {
    case os::Kind::Folder: return "it is a folder, not a file";
    case os::Kind::Other: return "it is not a file but a device, a pipe or the like";
    case os::Kind::Missing:
      if (os::Examine(FolderOfPath(path)).kind != os::Kind::Folder) return MissingCause(path);
      return FolderSaid(FolderOfPath(path)) + " does not let a file be made in it";
    case os::Kind::Regular: break;
  }
  if (!status.writable && onlyRead && KindOfName(path))
    return "it is read-only, and a league file is opened for writing even to be read";
  if (!status.writable) return "it is read-only";
  return "the system refused access to it or to " + FolderSaid(FolderOfPath(path)) +
         " (a read-only disk, another user's file, or another program holding it)";
}

}  // namespace

std::string FailureCause(const std::string& text, const std::string& path, bool onlyRead) {
  if (path.empty()) return {};
  // Both sides get the same ending, so the text matches with or without its period.
  const std::string said = ErrorBoxText(text);
  if (said == ErrorBoxText(kFileNotFound) || said == ErrorBoxText(kInvalidFilename)) return MissingCause(path);
  if (said == ErrorBoxText(kFileAccessDenied)) return DeniedCause(path, onlyRead);
  if (said == ErrorBoxText(kReadBeyondEnd)) return "it ends before the last record that is read from it";
  return {};
}

}  // namespace qvr
