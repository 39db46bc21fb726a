// In-place edits of a whole roster: clearing hits, moving every player's age or contract by
// one. Each works on the roster it is given (the flow's plan finds the one of the chosen file's
// base name).
#pragma once

#include <string>

namespace qvr {

void ZeroHits(const std::string& roster);
void ChangeAge(const std::string& roster, bool increase);
void ChangeContract(const std::string& roster, bool increase);

}  // namespace qvr
