#include "app/file_memory.h"

#include "data/paths.h"

namespace qvr {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasExtension(const std::string& file, const std::string& extension) {
  if (file.size() < extension.size()) return false;
  for (size_t i = 0; i < extension.size(); ++i) {
    if (Lower(file[file.size() - extension.size() + i]) != extension[i]) return false;
  }
  return true;
}

}  // namespace

FileMemory::FileMemory(std::string startFolder, std::string startFile)
    : startFolder_(std::move(startFolder)), lastFile_(std::move(startFile)) {}

std::string FileMemory::FolderFor(FileType) const {
  return lastFile_.empty() ? startFolder_ : FolderOfPath(lastFile_);
}

std::string FileMemory::FileFor(FileType type) const {
  return HasExtension(lastFile_, ExtensionOf(type)) ? lastFile_ : std::string();
}

}  // namespace qvr
