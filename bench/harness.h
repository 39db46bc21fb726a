// The league benchmark's parts: the largest league the files allow in a temporary folder,
// commands timed as whole processes from fork to exit, and the copies they are measured by,
// each copy timed in turn with the command it measures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The league every case runs on, and the program under test.
struct League {
  std::string qvr;
  std::string dir;
  std::string roster;    // league.ros
  std::string teams;     // league.tms
  std::string database;  // league.drs
  // Where the yardsticks copy to.
  std::string copies;
};

// A command to measure a case by, timed from the first fork to the last exit: one program, or
// several run one after the other (durable copies of several files, say). A copy goes over the
// copy its run before made, as a command replaces the file it rewrites or the output it made
// before, paying alike for the earlier file let go of; or, like a command that writes into an
// empty folder, into an empty folder.
struct Yardstick {
  std::string label;
  std::vector<std::vector<std::string>> steps;  // each: the program, then its arguments
  bool intoEmptyFolder = false;  // the copies' folder is emptied before each of its runs
};

// A plain copy of `files` into the copies' folder, in one cp.
Yardstick Copy(const League& league, const std::vector<std::string>& files, const std::string& label);
// A copy that, like every rewrite, puts its data on disk before it counts as done: one
// dd conv=fdatasync of each file, one after the other.
Yardstick DurableCopy(const League& league, const std::vector<std::string>& files, const std::string& label);
// cp -r of a folder into the copies' folder.
Yardstick CopyFolder(const League& league, const std::string& folder, const std::string& label,
                     bool intoEmptyFolder);

// The goal of a case in milliseconds: the sum of each yardstick's median times its factor.
struct Term {
  double times;
  Yardstick yardstick;
};

struct Case {
  std::string label;
  std::vector<std::string> args;  // without the program; run from the league's folder
  std::vector<Term> goal;
  std::string goalText;
  // Makes extra files the case reads besides the league, once, from the league as written,
  // before the case is measured, such as the outputs that a yardstick copies. Not timed.
  std::function<void()> prepare = {};
  // Run after the league files are restored and before each timed run of the program, not
  // timed: what the run needs to find, such as a change in the journal for an undo.
  std::function<void()> beforeEachRun = {};
  // The most the program's peak resident memory may be, in KiB, worked out after `prepare`;
  // none when empty.
  std::function<uint64_t()> peakRssGoalKiB = {};
  std::string peakRssGoalText = {};
};

// The cases of each group of commands. The league files are restored before every run.
std::vector<Case> AdjustmentCases(const League& league);
std::vector<Case> OperationCases(const League& league);
std::vector<Case> RatingCases(const League& league);
std::vector<Case> ReportCases(const League& league);
std::vector<Case> ExamineCases(const League& league);
std::vector<Case> SiteCases(const League& league);
std::vector<Case> JournalCases(const League& league);

// Runs qvr with `args` from the league's folder, untimed; throws when it fails.
void RunQvr(const League& league, const std::vector<std::string>& args);

// The size of each file, added up, in KiB, rounded up.
uint64_t SizeKiB(const std::vector<std::string>& files);

// The yardsticks most cases use.
inline Yardstick CopyRoster(const League& l) { return Copy(l, {l.roster}, "cp league.ros"); }
inline Yardstick CopyDatabase(const League& l) { return Copy(l, {l.database}, "cp league.drs"); }
inline Yardstick DurableRoster(const League& l) { return DurableCopy(l, {l.roster}, "dd conv=fdatasync league.ros"); }
inline Yardstick DurableDatabase(const League& l) {
  return DurableCopy(l, {l.database}, "dd conv=fdatasync league.drs");
}

}  // namespace bench
