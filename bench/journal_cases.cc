// The journal on the largest league: every rewrite keeps the earlier file by a second name and
// records it, within the goal of a rewrite, also at the journal's bound, where it lets go of
// the oldest change as it keeps a new one; an undo of the largest database puts a whole copy
// back, within 2 times a durable copy of it.
#include <filesystem>
#include <fstream>

#include "harness.h"

namespace bench {

std::vector<Case> JournalCases(const League& league) {
  const auto freshChange = [&league](std::vector<std::string> change) {
    return [&league, change] {
      std::filesystem::remove_all(league.dir + "/.qvrstuff");
      RunQvr(league, change);
    };
  };
  // A journal bound to two changes that holds two: the roster's skills raised and lowered
  // again, each change keeping the roster it replaced.
  const auto fullJournal = [&league] {
    std::filesystem::create_directories(league.dir + "/.qvrstuff");
    std::ofstream(league.dir + "/.qvrstuff/settings.json") << "{\"keepChanges\": 2}\n";
    RunQvr(league, {"skills", league.roster, "mod", "--by", "1"});
    RunQvr(league, {"skills", league.roster, "mod", "--by", "-1"});
  };
  return {
      // A rewrite whose change pushes the oldest out of the journal, its roster let go of, as
      // every change does once the journal holds as many as it keeps.
      {"qvr zero-hits league.ros (at the journal's bound)",
       {"zero-hits", league.roster},
       {{1.5, DurableRoster(league)}},
       "1.5 x dd-sync ros",
       {},
       fullJournal},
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
