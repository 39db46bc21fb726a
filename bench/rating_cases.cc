// The rating commands on the largest league: development within 3 times a copy of the roster
// plus the durable rewrites its questions ask for, the database rerate within 1.5 times a
// durable copy per rewrite, the retirement list within 2 times a copy of the roster.
#include "harness.h"

namespace bench {

std::vector<Case> RatingCases(const League& league) {
  return {
      {"qvr develop league.ros --age no --contract no",
       {"develop", league.roster, "--age", "no", "--contract", "no"},
       {{3, CopyRoster(league)}},
       "3 x cp ros"},
      // Ageing and lowering contracts are one durable rewrite of the roster each.
      {"qvr develop league.ros --age yes --contract yes",
       {"develop", league.roster, "--age", "yes", "--contract", "yes"},
       {{3, CopyRoster(league)}, {2, DurableRoster(league)}},
       "3 x cp ros + 2 x dd-sync ros"},
      {"qvr rerate-drs league.drs --age no",
       {"rerate-drs", league.database, "--age", "no"},
       {{1.5, DurableDatabase(league)}},
       "1.5 x dd-sync drs"},
      {"qvr rerate-drs league.drs --age yes",
       {"rerate-drs", league.database, "--age", "yes"},
       {{2 * 1.5, DurableDatabase(league)}},
       "2 x 1.5 x dd-sync drs"},
      {"qvr retire league.ros --games 82", {"retire", league.roster, "--games", "82"}, {{2, CopyRoster(league)}},
       "2 x cp ros"},
  };
}

}  // namespace bench
