// The rating commands on the largest league.
#include "harness.h"

namespace bench {

std::vector<Case> RatingCases(const League&) { return {}; }

}  // namespace bench
