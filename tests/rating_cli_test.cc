// qvr retire, develop and rerate-drs as a script calls them: statuses, what is printed, what
// is refused before anything runs, and one random sequence through a `qvr run` script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli/command_line.h"
#include "qvr_run.h"
#include "fixtures.h"
#include "rating_support.h"

namespace qvr::cli {
namespace {

using Result = test::QvrResult;
using test::Qvr;

using test::Player;
using test::ReadBytes;
using test::ReadRecords;
using test::ScratchFolder;
using test::WriteRecords;

// One team with a young player and a veteran, plus a database of three records, of which a rerate
// keeps the two that are not drafted. `database` stays in memory so that expected results can be
// worked out after a command has rewritten the file.
struct RatingCommands : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::string drs = dir / "league.drs";
  std::vector<TDrsPlayer> database;

  void SetUp() override {
    TRosPlayer veteran = test::WithAllSkills(Player("Old Guard", 0, 36), 60);
    veteran.GamesPlayed = 0;  // a candidate without a draw
    veteran.Contract = 3;
    std::vector<TRosPlayer> roster(kSlotsPerTeam, test::EmptySlot());
    roster[0] = test::WithAllSkills(Player("New Kid", 0, 20), 40);
    roster[1] = veteran;
    WriteRecords(ros, roster);
    WriteRecords(dir / "league.tms", std::vector{test::Team("Wolves", "WOL")});
    database = {test::DrsRecord(Player("Free Agent", 1, 19)), test::DrsRecord(Player("Drafted", 1, 19), kUsedPlayer),
                test::DrsRecord(test::WithAllSkills(Player("Veteran Pool", 3, 31), 70))};
    WriteRecords(drs, database);
  }
  // The stream is a temporary that is closed at the end of the statement, so the script is
  // completely on disk before a command reads it.
  void WriteScript(const std::string& text) { std::ofstream(dir / "season.qvr") << text; }
};

TEST_F(RatingCommands, EachCommandPrintsTheWindowsMessages) {
  // A number that cannot be read, or 0, prints the cancel message and still counts as success with
  // status 0. Leaving out --games is allowed as well, unlike --age and --contract, which have to
  // be given when there is no terminal.
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::vector<std::string> files;  // what the league's folder holds afterwards
  } cases[] = {
      {{"retire", ros}, "File called Retirees.txt created.\n", {"Retirees.txt"}},
      {{"retire", ros, "--games", "abc"}, "Operation Cancelled\n", {}},
      {{"retire", ros, "--games=0"}, "Operation Cancelled\n", {}},
      {{"develop", ros, "--age", "no", "--contract", "no"}, "Rerates written to a file named RERATES.ROS\n",
       {"RERATES.ROS", "bt.txt"}},
      {{"rerate-drs", drs, "--age", "yes"}, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 2 ? c.args[2] : ""));
    // Each case gets its own copy of the league, so files written by one command cannot turn up in
    // the listing of the next.
    ScratchFolder fresh;
    for (const char* name : {"league.ros", "league.tms", "league.drs"})
      test::WriteBytes(fresh / name, ReadBytes(dir / name));
    std::vector<std::string> args = c.args;
    // Keeps what follows the last slash of the fixture's path, such as league.ros, and points the
    // command at the copy of that name.
    args[1] = fresh / (args[1].substr(args[1].rfind('/') + 1));
    const Result result = Qvr(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    std::vector<std::string> files = {"league.drs", "league.ros", "league.tms"};
    files.insert(files.end(), c.files.begin(), c.files.end());
    // Sorting by bytes puts capitals first, so RERATES.ROS comes before bt.txt and the league
    // files.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(fresh.Files(), files);
  }
}

TEST_F(RatingCommands, RefusedAnswersAndMissingQuestionsTouchNothing) {
  const auto roster = ReadBytes(ros);
  // Status 2 stands for a command refused before it runs, as against 1 for a file failure. The
  // files are compared once after the loop, which is enough because a change made by any of these
  // commands would still be there.
  const std::vector<std::vector<std::string>> refused = {
      {"retire", ros, "--games", "256"},
      {"retire", ros, "--games", "-1"},
      {"retire", ros, "--games", "2001x"},  // read as 2001
      {"retire", ros, "--games", "4294967296"},
      {"develop", ros, "--age", "yes"},                         // --contract missing, no terminal
      {"develop", ros, "--contract", "yes"},                    // --age missing
      {"develop", ros, "--age", "maybe", "--contract", "yes"},  //
      {"rerate-drs", drs},                                      //
      {"rerate-drs", drs, "--age", "up"},                       //
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 3 ? args[3] : ""));
    const Result result = Qvr(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_EQ(ReadBytes(ros), roster);
  // Had a rerate run, the drafted player would be gone and two records left.
  EXPECT_EQ(ReadRecords<TDrsPlayer>(drs).size(), 3u);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.drs", "league.ros", "league.tms"}));
  EXPECT_NE(Qvr({"retire", ros, "--games", "256"}).err.find("1 to 255"), std::string::npos);
}

TEST_F(RatingCommands, AFileFailureIsStatusOneWithItsTextLast) {
  // The command lines are complete and valid, so the missing file is the only thing that can stop
  // them.
  const struct { std::vector<std::string> args; } cases[] = {
      {{"retire", dir / "other.ros", "--games", "82"}},
      {{"develop", dir / "other.ros", "--age", "yes", "--contract", "yes"}},
      {{"rerate-drs", dir / "other.drs", "--age", "yes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const Result result = Qvr(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.LastErrorLine(), "File not found.");
  }
}

TEST_F(RatingCommands, DevelopAgesAndLowersContractsOfTheChosenRoster) {
  // The veteran goes from age 36 and contract 3 to 37 and 2 in the chosen roster, while
  // RERATES.ROS keeps the old values.
  const Result result = Qvr({"develop", ros, "--age", "yes", "--contract", "yes"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadRecords<TRosPlayer>(ros)[1].Age, 37);
  EXPECT_EQ(ReadRecords<TRosPlayer>(ros)[1].Contract, 2);
  EXPECT_EQ(ReadRecords<TRosPlayer>(dir / "RERATES.ROS")[1].Age, 36);
  EXPECT_EQ(ReadRecords<TRosPlayer>(dir / "RERATES.ROS")[1].Contract, 3);
}

TEST_F(RatingCommands, AScriptContinuesOneRandomSequence) {
  // Both databases start out byte for byte alike, so a difference between them afterwards can come
  // only from the draws.
  test::WriteBytes(dir / "copy.drs", ReadBytes(drs));
  WriteScript("# two databases alike, one sequence\n"
              "rerate-drs " + drs + " --age no\n"
              "rerate-drs " + (dir / "copy.drs") + " --age no\n");
  const Result result = Qvr({"run", dir / "season.qvr"});
  ASSERT_EQ(result.status, 0) << result.err;
  test::Lcg lcg;
  const auto first = test::DatabaseGrownByHand(database, lcg);
  // The same `lcg` goes on from where the first database left it, as the second line of the script
  // must do in the program.
  const auto second = test::DatabaseGrownByHand(database, lcg);
  EXPECT_EQ(ReadRecords<TDrsPlayer>(drs).size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(test::Bytes(ReadRecords<TDrsPlayer>(drs)[i]), test::Bytes(first[i]));
    EXPECT_EQ(test::Bytes(ReadRecords<TDrsPlayer>(dir / "copy.drs")[i]), test::Bytes(second[i]));
  }
  // If the sequence restarted for each line of the script, the two results would be equal.
  EXPECT_NE(ReadBytes(drs), ReadBytes(dir / "copy.drs"));

  // Each separate qvr starts the sequence afresh.
  test::WriteRecords(dir / "copy.drs", database);
  ASSERT_EQ(Qvr({"rerate-drs", dir / "copy.drs", "--age", "no"}).status, 0);
  // league.drs still holds the result of the script's first line, which began at state 0. A
  // separate process that also begins there must produce the same bytes from the same database.
  EXPECT_EQ(ReadBytes(drs), ReadBytes(dir / "copy.drs"));
}

TEST_F(RatingCommands, AScriptWithARefusedLineRunsNothing) {
  // The first line of the script is valid and would change this file. It must stay as it was,
  // because 300 in the second line is above 255 and the whole script is checked before any of it
  // runs.
  const auto before = ReadBytes(drs);
  WriteScript("rerate-drs " + drs + " --age no\n"
              "retire " + ros + " --games 300\n");
  const Result result = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(result.status, 2);
  // The error names the script and the number of the refused line within it.
  EXPECT_NE(result.err.find("season.qvr:2:"), std::string::npos);
  EXPECT_EQ(ReadBytes(drs), before);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.drs", "league.ros", "league.tms", "season.qvr"}));
}

}  // namespace
}  // namespace qvr::cli
