// The report commands on the largest league.
#include "harness.h"

namespace bench {

std::vector<Case> ReportCases(const League&) { return {}; }

}  // namespace bench
