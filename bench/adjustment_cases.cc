// The whole-roster edits: each atomic rewrite within 1.5 times a durable copy of the roster.
#include "harness.h"

namespace bench {

std::vector<Case> AdjustmentCases(const League& league) {
  return {
      {"qvr zero-hits league.ros", {"zero-hits", league.roster},
       [](const Yardsticks& y) { return 1.5 * y.syncedCopyRoster; }, "1.5 x dd-sync ros"},
      // Two rewrites, one for each question.
      {"qvr contract-age league.ros --age up --contract down",
       {"contract-age", league.roster, "--age", "up", "--contract", "down"},
       [](const Yardsticks& y) { return 2 * 1.5 * y.syncedCopyRoster; }, "2 x 1.5 x dd-sync ros"},
  };
}

}  // namespace bench
