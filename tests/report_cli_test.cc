// The report commands of qvr: each writes what its button writes, where the button would,
// prints the button's messages, and refuses a wrong command line before touching anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "qvr_run.h"
#include "report_fixtures.h"

namespace qvr::cli {
namespace {

using Result = test::QvrResult;
using test::Qvr;
using test::LastLine;

using test::ScratchFolder;

// Runs the report commands through Qvr with a list of arguments and checks the exit status, the
// two output streams and the files in the league's folder. SetUp writes a league of one team.
// Files lists everything there but the journal, inputs included, so a lost input shows up as well
// as a stray output. The statuses keep to one scheme: 0 for a finished or cancelled command, 1 for
// a failure while running, 2 for a command line that is refused.
struct ReportCommands : ::testing::Test {
  ScratchFolder dir;
  std::string league = dir / "league";
  std::string ros = league + "/league.ros";

  void SetUp() override {
    std::filesystem::create_directory(league);
    TRosPlayer rookie = test::Clean("Ola Berg");
    rookie.RookieFlag = kRookie;
    rookie.GamesPlayed = 30;
    test::WriteRecords(league + "/league.tms", std::vector{test::Team("Wolves", "WOL")});
    test::WriteRecords(ros, test::TeamSlots({rookie, test::Clean("Kim Lund", kGoalie)}));
    test::WriteRecords(league + "/league.drs", std::vector{test::DrsRecord(test::Clean("Per Holm", kDefence))});
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(league)) {
      if (entry.path().filename() != ".qvrstuff") names.push_back(entry.path().filename());  // the journal
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void RemoveOutputs() const {
    // Files returns a finished list, so removing entries here does not disturb a directory walk in
    // progress.
    for (const std::string& name : Files()) {
      if (name != "league.ros" && name != "league.tms" && name != "league.drs")
        std::filesystem::remove(league + "/" + name);
    }
  }
};

TEST_F(ReportCommands, EachWritesIntoTheFolderOfItsFileAndPrintsItsMessages) {
  const struct {
    std::vector<std::string> args;
    std::string out;  // "@" stands for the league's folder
    std::vector<std::string> outputs;
  } cases[] = {
      {{"awards", "@/league.drs"}, "File called Awards.txt created.\n", {"Awards.txt"}},  // any league file
      {{"names-positions", "@/league.drs"}, "A list has been written with name and position. namespos.txt\n",
       {"namespos.txt"}},
      {{"stats-csv", "@/league.ros", "--year", "2001x"}, "", {"2001.skv"}},
      {{"stats-csv", "@/league.ros", "--year=-3"}, "", {"-3.skv"}},
      {{"nations", "@/league.ros"}, "A file called playernations.txt has been created.\n", {"playernations.txt"}},
      {{"rookie-games", "@/league.ros"}, "A list has been created with ineligible rookies. nomorerookie.txt\n",
       {"nomorerookie.txt"}},
      {{"xml", "@/league.ros"},
       "A file called @/league.xml has been created.\nA file called @/leagueStats.xml has been created.\n",
       {"league.xml", "leagueStats.xml"}},
      {{"ros-csv", "@/league.ros"}, "A file called @/league.csv has been created.\n", {"league.csv"}},
  };
  const auto fill = [&](std::string text) {
    // Searches from the start again after each replacement, so the xml text with its two '@' is
    // filled completely. The loop ends only if the league's path holds no '@' itself.
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, league);
    return text;
  };
  for (const auto& c : cases) {
    RemoveOutputs();
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(fill(arg));
    const Result run = Qvr(args);
    EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
    EXPECT_EQ(run.out, fill(c.out)) << args[0];
    std::vector<std::string> want = {"league.drs", "league.ros", "league.tms"};
    want.insert(want.end(), c.outputs.begin(), c.outputs.end());
    // Outputs do not simply follow the inputs: Awards.txt and 2001.skv come before league.drs in
    // byte order.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Files(), want) << args[0];
  }
}

TEST_F(ReportCommands, TheYearIsRequiredAndZeroOrCancelCancels) {
  const struct {
    std::vector<std::string> args;
    // A year that is too large is a refused command line here, while abc cancels just as 0 does
    // and ends with status 0.
    int status;
    std::string out;
  } cases[] = {
      {{"stats-csv", ""}, 2, ""},                               // no year
      {{"stats-csv", "", "--year", "99999999999"}, 2, ""},     // refused before anything runs
      {{"stats-csv", "", "--year", "0"}, 0, "Operation Cancelled\n"},
      {{"stats-csv", "", "--year", "abc"}, 0, "Operation Cancelled\n"},
      {{"stats-csv", "", "--year", "cancel"}, 0, "Operation Cancelled\n"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    // The second argument is only a place for the roster's path, which is put in here.
    args[1] = ros;
    const Result run = Qvr(args);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(args);
    EXPECT_EQ(run.out, c.out) << testing::PrintToString(args);
    // Neither a refusal nor a cancel may leave a new file behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"league.drs", "league.ros", "league.tms"}));
  }
}

TEST_F(ReportCommands, AFailureIsStatusOneWithTheErrorTextLast) {
  std::filesystem::remove(league + "/league.tms");
  for (const char* command : {"awards", "nations", "rookie-games", "xml", "ros-csv"}) {
    const Result run = Qvr({command, ros});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.out, "") << command;
    // Other lines may come before it on the error stream, so only the last one is compared.
    EXPECT_EQ(LastLine(run.err), "File not found.") << command;
  }
  // The year has to be given, or the command would end with status 2 instead of reaching the
  // missing team file.
  const Result stats = Qvr({"stats-csv", ros, "--year", "2002"});
  EXPECT_EQ(stats.status, 1);
  EXPECT_EQ(LastLine(stats.err), "File not found.");
  // This command takes a .drs file, so its failure is brought about by naming one that does not
  // exist.
  const Result names = Qvr({"names-positions", league + "/none.drs"});
  EXPECT_EQ(names.status, 1);
  EXPECT_EQ(LastLine(names.err), "File not found.");
  EXPECT_EQ(Files(), (std::vector<std::string>{"league.drs", "league.ros"}));
}

}  // namespace
}  // namespace qvr::cli
