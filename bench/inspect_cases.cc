// The inspect commands on the largest league.
#include "harness.h"

namespace bench {

std::vector<Case> InspectCases(const League&) { return {}; }

}  // namespace bench
