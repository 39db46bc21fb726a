// What a change did to one file, said in one line for the person who made it: "289 of 312
// players changed (Age, Contract)", "new, 2401 bytes".
#pragma once

#include <string>

#include "journal/entry.h"

namespace qvr::journal {

struct Summary {
  std::string text;
  bool same = false;       // the file holds the same bytes as before
  std::string beforeHash;  // the ContentHash of the earlier file, where it had to be taken
};

// `before` and `after` say whether the file was there and how large it was, and where its bytes
// are (`beforePath`, `afterPath`). A league file, known by its name's extension, is read and
// compared record by record; any other file by its size, and by its hash where the size is the
// same. The new file's hash is known already; the earlier one's is taken only where it is
// needed. Failures throw FileError.
Summary Summarize(const std::string& name, const FileState& before, const std::string& beforePath,
                  const FileState& after, const std::string& afterPath);

}  // namespace qvr::journal
