/*
 * Remembers the files chosen in open-file dialogs, the last one overall and the last for each
 * dialog title, so that later dialogs can offer them.
 */
#include "app/file_memory.h"

#include "data/paths.h"

namespace qvr {

FileMemory::FileMemory(std::string startFolder, std::string startFile)
    : startFolder_(std::move(startFolder)), lastFile_(std::move(startFile)) {}

std::string FileMemory::FolderFor(FileType) const {
  return lastFile_.empty() ? startFolder_ : FolderOfPath(lastFile_);
}

std::string FileMemory::FileFor(FileType type, std::string_view title) const {
  std::string offered = lastFile_;
  if (!title.empty()) {
    const auto kept = lastByTitle_.find(title);
    // A titled dialog without a choice of its own offers nothing, not another dialog's file.
    offered = kept != lastByTitle_.end() ? kept->second : std::string();
  }
  return KindOfName(offered) == type ? offered : std::string();
}

void FileMemory::Chose(std::string file, std::string_view title) {
  // Copied before the move below takes the text.
  if (!title.empty()) lastByTitle_[std::string(title)] = file;
  lastFile_ = std::move(file);
}

}  // namespace qvr
