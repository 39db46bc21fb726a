// The whole-roster edits: each atomic rewrite within 1.5 times a durable copy of the roster.
#include "harness.h"

namespace bench {

std::vector<Case> AdjustmentCases(const League& league) {
  return {
      {"qvr zero-hits league.ros", {"zero-hits", league.roster}, {{1.5, DurableRoster(league)}}, "1.5 x dd-sync ros"},
      // Two rewrites, one for each question.
      {"qvr contract-age league.ros --age up --contract down",
       {"contract-age", league.roster, "--age", "up", "--contract", "down"},
       {{2 * 1.5, DurableRoster(league)}},
       "2 x 1.5 x dd-sync ros"},
  };
}

}  // namespace bench
