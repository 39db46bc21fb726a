// In-place edits of a whole roster: clearing hits, moving every player's age or contract by
// one. Each works on the roster of the chosen file's base name.
#pragma once

#include <string>

namespace qvr {

void ZeroHits(const std::string& path);
void ChangeAge(const std::string& path, bool increase);
void ChangeContract(const std::string& path, bool increase);

}  // namespace qvr
