// The roster and database operation commands on the largest league: each rewrite within 1.5
// times a durable copy of the file it rewrites, each file it only creates within 2 times cp.
#include <filesystem>

#include "harness.h"

namespace bench {

std::vector<Case> OperationCases(const League& league) {
  // The merge's source: a second database as large as the league's. It is only read, so it
  // is made once and needs no restoring between runs.
  const std::string second = league.dir + "/second.drs";
  std::filesystem::copy_file(league.database, second, std::filesystem::copy_options::overwrite_existing);
  // A rewrite of the roster or the database, `times` over.
  const auto rosterRewrites = [&league](double times) { return std::vector<Term>{{times * 1.5, DurableRoster(league)}}; };
  const auto databaseRewrites = [&league](double times) {
    return std::vector<Term>{{times * 1.5, DurableDatabase(league)}};
  };
  return {
      {"qvr ros-to-drs league.ros", {"ros-to-drs", league.roster}, {{2, CopyRoster(league)}}, "2 x cp ros"},
      // Three rewrites, the second and third on the answers.
      {"qvr holdouts league.ros --unsuspend yes --condition yes",
       {"holdouts", league.roster, "--unsuspend", "yes", "--condition", "yes"},
       rosterRewrites(3),
       "3 x 1.5 x dd-sync ros"},
      // Creates OverAge.drs and rewrites the roster.
      {"qvr dump-overage league.ros --cutoff 30",
       {"dump-overage", league.roster, "--cutoff", "30"},
       {{1.5, DurableRoster(league)}, {2, CopyRoster(league)}},
       "1.5 x dd-sync ros + 2 x cp ros"},
      {"qvr remove-used league.drs --confirm yes",
       {"remove-used", league.database, "--confirm", "yes"},
       databaseRewrites(1),
       "1.5 x dd-sync drs"},
      {"qvr zero-stats league.drs --confirm yes",
       {"zero-stats", league.database, "--confirm", "yes"},
       databaseRewrites(1),
       "1.5 x dd-sync drs"},
      // The merged database holds both files' players: twice the bytes of one.
      {"qvr merge second.drs league.drs", {"merge", second, league.database}, databaseRewrites(2),
       "2 x 1.5 x dd-sync drs"},
      {"qvr skills league.ros mod --by -1", {"skills", league.roster, "mod", "--by", "-1"}, rosterRewrites(1),
       "1.5 x dd-sync ros"},
      // Thirteen passes, one per skill.
      {"qvr skills league.ros mod-all --by 1", {"skills", league.roster, "mod-all", "--by", "1"}, rosterRewrites(13),
       "13 x 1.5 x dd-sync ros"},
      {"qvr skills league.ros fix --skill scoring --max 95",
       {"skills", league.roster, "fix", "--skill", "scoring", "--max", "95"},
       rosterRewrites(1),
       "1.5 x dd-sync ros"},
  };
}

}  // namespace bench
