// The operation commands on the largest league.
#include "harness.h"

namespace bench {

std::vector<Case> OperationCases(const League&) { return {}; }

}  // namespace bench
