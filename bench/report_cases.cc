// The report commands on the largest league. The reports that write a file of their own are
// measured by a plain copy of what they write, each within 2 times it; the lists within 2
// times a plain copy of the file they read.
#include "harness.h"

namespace bench {

namespace {

// A report measured by a copy of its outputs, which it writes once before it is measured; each
// run replaces them, as a report made again does.
Case Report(const League& league, std::vector<std::string> args, const std::vector<std::string>& outputs) {
  std::string label = "qvr";
  for (const std::string& arg : args) label += " " + (arg == league.roster ? "league.ros" : arg);
  std::vector<std::string> paths;
  std::string names;
  for (const std::string& output : outputs) {
    paths.push_back(league.dir + "/" + output);
    names += (names.empty() ? "" : " ") + output;
  }
  return {label, args, {{2, Copy(league, paths, "cp " + names)}}, "2 x cp " + names,
          [&league, args] { RunQvr(league, args); }};
}

}  // namespace

std::vector<Case> ReportCases(const League& league) {
  const auto twiceCopy = [&league] { return std::vector<Term>{{2, CopyRoster(league)}}; };
  return {
      Report(league, {"awards", league.roster}, {"Awards.txt"}),
      Report(league, {"stats-csv", league.roster, "--year", "2002"}, {"2002.skv"}),
      Report(league, {"ros-csv", league.roster}, {"league.csv"}),
      Report(league, {"xml", league.roster}, {"league.xml", "leagueStats.xml"}),
      {"qvr rookie-games league.ros", {"rookie-games", league.roster}, twiceCopy(), "2 x cp ros"},
      {"qvr nations league.ros", {"nations", league.roster}, twiceCopy(), "2 x cp ros"},
      // This list reads the database, eight times the roster's size, so a copy of the database
      // is its yardstick.
      {"qvr names-positions league.drs", {"names-positions", league.database}, {{2, CopyDatabase(league)}},
       "2 x cp drs"},
  };
}

}  // namespace bench
