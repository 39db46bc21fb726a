// The rating commands on the largest league: development within 3 times a copy of the roster
// plus the durable rewrites its questions ask for, the database rerate within 1.5 times a
// durable copy per rewrite, the retirement list within 2 times a copy of the roster.
#include "harness.h"

namespace bench {

std::vector<Case> RatingCases(const League& league) {
  return {
      {"qvr develop league.ros --age no --contract no",
       {"develop", league.roster, "--age", "no", "--contract", "no"},
       [](const Yardsticks& y) { return 3 * y.copyRoster; }, "3 x cp ros"},
      // Ageing and lowering contracts are one durable rewrite of the roster each.
      {"qvr develop league.ros --age yes --contract yes",
       {"develop", league.roster, "--age", "yes", "--contract", "yes"},
       [](const Yardsticks& y) { return 3 * y.copyRoster + 2 * y.syncedCopyRoster; }, "3 x cp ros + 2 x dd-sync ros"},
      {"qvr rerate-drs league.drs --age no", {"rerate-drs", league.database, "--age", "no"},
       [](const Yardsticks& y) { return 1.5 * y.syncedCopyDatabase; }, "1.5 x dd-sync drs"},
      {"qvr rerate-drs league.drs --age yes", {"rerate-drs", league.database, "--age", "yes"},
       [](const Yardsticks& y) { return 2 * 1.5 * y.syncedCopyDatabase; }, "2 x 1.5 x dd-sync drs"},
      {"qvr retire league.ros --games 82", {"retire", league.roster, "--games", "82"},
       [](const Yardsticks& y) { return 2 * y.copyRoster; }, "2 x cp ros"},
  };
}

}  // namespace bench
