#include "app/file_memory.h"

#include "data/paths.h"

namespace qvr {

FileMemory::FileMemory(std::string startFolder, std::string startFile)
    : startFolder_(std::move(startFolder)), lastFile_(std::move(startFile)) {}

std::string FileMemory::FolderFor(FileType) const {
  return lastFile_.empty() ? startFolder_ : FolderOfPath(lastFile_);
}

std::string FileMemory::FileFor(FileType type) const {
  return KindOfName(lastFile_) == type ? lastFile_ : std::string();
}

}  // namespace qvr
