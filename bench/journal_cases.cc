// The journal on the largest league: every rewrite keeps the earlier file by a second name and
// records it, within the goal of a rewrite; an undo of the largest database puts a whole copy
// back, within 2 times a durable copy of it.
#include <filesystem>

#include "harness.h"

namespace bench {

std::vector<Case> JournalCases(const League& league) {
  const auto freshChange = [&league](std::vector<std::string> change) {
    return [&league, change] {
      std::filesystem::remove_all(league.dir + "/.qvrstuff");
      RunQvr(league, change);
    };
  };
  return {
      // The same rewrite without the journal, to see what keeping it costs.
      {"qvr --no-journal zero-stats league.drs --confirm yes",
       {"--no-journal", "zero-stats", league.database, "--confirm", "yes"},
       {{1.5, DurableDatabase(league)}},
       "1.5 x dd-sync drs"},
      {"qvr undo league.drs (of rerate-drs)",
       {"undo", league.database},
       {{2, DurableDatabase(league)}},
       "2 x dd-sync drs",
       {},
       freshChange({"rerate-drs", league.database, "--age", "no"})},
      {"qvr undo league.ros (of contract-age)",
       {"undo", league.roster},
       {{2, DurableRoster(league)}},
       "2 x dd-sync ros",
       {},
       freshChange({"contract-age", league.roster, "--age", "up", "--contract", "down"})},
  };
}

}  // namespace bench
