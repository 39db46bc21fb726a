// Merging two player databases: the to-file's players followed by the from-file's, empty
// records left out, duplicates kept. The from-file is only read.
#pragma once

#include <string>

#include "data/file_keeper.h"

namespace qvr {

// Both paths are used as chosen. The to-file is opened first, then the from-file, and the
// to-file takes its new contents only once both have been read to their ends. The same file
// may be both: it then holds each of its players twice. `keeper` keeps the to-file as it was.
void MergeDrs(const std::string& fromPath, const std::string& toPath, FileKeeper& keeper);

}  // namespace qvr
