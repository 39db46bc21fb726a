// The report commands on the largest league: each within 2 times a plain copy of the file it
// reads, the XML export, which writes two files, within 3 times.
#include "harness.h"

namespace bench {

namespace {

double TwiceCopy(const Yardsticks& y) { return 2 * y.copyRoster; }

}  // namespace

std::vector<Case> ReportCases(const League& league) {
  return {
      {"qvr awards league.ros", {"awards", league.roster}, TwiceCopy, "2 x cp ros"},
      {"qvr stats-csv league.ros --year 2002", {"stats-csv", league.roster, "--year", "2002"}, TwiceCopy,
       "2 x cp ros"},
      {"qvr ros-csv league.ros", {"ros-csv", league.roster}, TwiceCopy, "2 x cp ros"},
      {"qvr xml league.ros", {"xml", league.roster}, [](const Yardsticks& y) { return 3 * y.copyRoster; },
       "3 x cp ros"},
      {"qvr rookie-games league.ros", {"rookie-games", league.roster}, TwiceCopy, "2 x cp ros"},
      {"qvr nations league.ros", {"nations", league.roster}, TwiceCopy, "2 x cp ros"},
      // This list reads the database, eight times the roster's size, so a copy of the database
      // is its yardstick.
      {"qvr names-positions league.drs", {"names-positions", league.database},
       [](const Yardsticks& y) { return 2 * y.copyDatabase; }, "2 x cp drs"},
  };
}

}  // namespace bench
