// The league benchmark's parts: the largest league the files allow in a temporary folder,
// commands timed as whole processes from fork to exit, and the copies they are measured by.
#pragma once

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
};

// Medians of the yardsticks, in milliseconds, measured in the same run as the cases.
struct Yardsticks {
  double copyRoster = 0;          // cp league.ros
  double copyDatabase = 0;        // cp league.drs
  double syncedCopyRoster = 0;    // dd conv=fdatasync of league.ros: the floor of an atomic rewrite
  double syncedCopyDatabase = 0;  // the same for league.drs
  double ownYardstick = 0;        // the case's own yardstick, for a case that brings one
};

struct Case {
  std::string label;
  std::vector<std::string> args;  // without the program; run from the league's folder
  // The goal in milliseconds, and how it is written in the table.
  std::function<double(const Yardsticks&)> goalMs;
  std::string goalText;
  // Makes extra files the case reads besides the league, once, from the league as written,
  // before the case is measured. Not timed.
  std::function<void()> prepare = {};
  // A command of the case's own to measure it by, run after `prepare` (args[0] is the
  // program): its median is the yardsticks' ownYardstick.
  std::string yardstickLabel = {};
  std::vector<std::string> yardstick = {};
  // Run after the league files are restored and before each timed run, not timed: what the
  // run needs to find, such as a change in the journal for an undo.
  std::function<void()> beforeEachRun = {};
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

}  // namespace bench
