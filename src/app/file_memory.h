// What the window's open-file dialog remembers: where it opens, and which file it offers. At
// first the folder or file the window was started with, then the file chosen last, offered
// again only to a dialog for its own kind: Enter must never hand a roster to a button that
// rewrites a database.
#pragma once

#include <string>

#include "app/dialogs.h"

namespace qvr {

class FileMemory {
 public:
  explicit FileMemory(std::string startFolder = {}, std::string startFile = {});

  // The folder the dialog opens in; empty: the system's own choice.
  std::string FolderFor(FileType type) const;
  // The file the dialog offers; empty when it offers none.
  std::string FileFor(FileType type) const;
  // The person chose `file` in a dialog.
  void Chose(std::string file) { lastFile_ = std::move(file); }

 private:
  std::string startFolder_;
  std::string lastFile_;
};

}  // namespace qvr
