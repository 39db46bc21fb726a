// In-place edits of a whole roster: clearing hits, moving every player's age or contract by
// one. Each works on the roster it is given (the flow's plan finds the one of the chosen file's
// base name).
#pragma once

#include <string>

#include "data/file_keeper.h"

namespace qvr {

// Each rewrites the roster it is given; `keeper` keeps the roster as it was.
void ZeroHits(const std::string& roster, FileKeeper& keeper);
void ChangeAge(const std::string& roster, bool increase, FileKeeper& keeper);
void ChangeContract(const std::string& roster, bool increase, FileKeeper& keeper);

}  // namespace qvr
