// In-place edits of a whole roster: clearing hits, moving every player's age or contract by
// one. Each works on the roster of the chosen file's base name.
#pragma once

#include <string>

#include "data/file_keeper.h"

namespace qvr {

// `keeper` keeps the roster as it was.
void ZeroHits(const std::string& path, FileKeeper& keeper);
void ChangeAge(const std::string& path, bool increase, FileKeeper& keeper);
void ChangeContract(const std::string& path, bool increase, FileKeeper& keeper);

}  // namespace qvr
