// What the window's open-file dialog remembers: where it opens, and which file it offers. At
// first the folder or file the window was started with, then the file chosen last, offered
// again only to a dialog for its own kind: Enter must never hand a roster to a button that
// rewrites a database. A dialog with a title of its own (the merge's to-file) offers only the
// file last chosen in a dialog of that title: Enter must never make the merge's from-file its
// to-file too.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/dialogs.h"

namespace qvr {

class FileMemory {
 public:
  explicit FileMemory(std::string startFolder = {}, std::string startFile = {});

  // The folder the dialog opens in; empty: the system's own choice.
  std::string FolderFor(FileType type) const;
  // The file the dialog titled `title` offers; empty when it offers none.
  std::string FileFor(FileType type, std::string_view title = {}) const;
  // The person chose `file` in the dialog titled `title`.
  void Chose(std::string file, std::string_view title = {});

 private:
  std::string startFolder_;
  std::string lastFile_;
  std::map<std::string, std::string, std::less<>> lastByTitle_;
};

}  // namespace qvr
