// The qvr commands of the roster and database operations, run whole: statuses, what they
// print, and what they leave in the league's folder.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command_line.h"
#include "qvr_run.h"
#include "operation_fixtures.h"

namespace qvr::cli {
namespace {

using Result = test::QvrResult;
using test::Qvr;

using test::DrsRecord;
using test::Player;

// Runs qvr commands through Qvr() against a small league in a scratch folder and checks the exit
// status, both output streams and the files left behind. SetUp writes the team, roster and two DRS
// files from the in-memory slots and pool, which then serve as the expected "before" state. Tests
// that loop over cases write the file under test afresh, since an earlier case may have changed
// it. Statuses fall into three groups: 0 for done or cancelled, 1 for a file failure, 2 for a
// refused command line.
struct CommandFixture : ::testing::Test {
  test::ScratchFolder dir;
  // The paths are built from dir, so dir has to stay declared before them: members are initialised
  // in declaration order.
  std::string ros = dir / "league.ros";
  std::string tms = dir / "league.tms";
  std::string drs = dir / "league.drs";
  std::string other = dir / "other.drs";
  std::vector<TRosPlayer> slots = test::Slots(50);
  // Order and content both matter here. The merge test expects records 0, 1 and 3 to survive, and
  // the clean-up test counts what is left of these four: 2 after remove-used, 3 after zero-stats.
  std::vector<TDrsPlayer> pool = {DrsRecord(Player("A")), DrsRecord(Player("U"), 0xFFFF),
                                  DrsRecord(test::EmptySlot()), DrsRecord(Player("B"))};

  // Slots 0 and 1 are set up as opposites for the holdouts test: contract 0 with no suspension
  // must end at 99, and contract 2 with suspension 99 must end at 0. The edits come before
  // WriteRecords so that slots and the roster file agree.
  void SetUp() override {
    slots[0].Contract = 0;
    slots[0].Suspension = 0;
    slots[1].Contract = 2;
    slots[1].Suspension = 99;
    test::WriteTeams(tms, 1);
    test::WriteRecords(ros, slots);
    test::WriteRecords(drs, pool);
    test::WriteRecords(other, std::vector{DrsRecord(Player("C"))});
  }
  // Reads the roster from disk on each call, so it shows what the last command left; slots keeps
  // the values from before it.
  TRosPlayer Slot(size_t k) const { return test::ReadRecords<TRosPlayer>(ros)[k]; }
  // Covers only the contents of these four files; a stray new file has to be caught by checking
  // dir.Files() as well.
  std::vector<std::vector<char>> Snapshot() const {
    return {test::ReadBytes(ros), test::ReadBytes(tms), test::ReadBytes(drs), test::ReadBytes(other)};
  }
};

TEST_F(CommandFixture, RosToDrsWritesNewDrsIntoTheRostersFolder) {
  const Result run = Qvr({"ros-to-drs", ros});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "New DRS saved as new.drs\n");
  size_t players = 0;
  for (const auto& p : slots) players += p.Name[0] != 0;
  EXPECT_EQ(test::ReadRecords<TDrsPlayer>(dir / "new.drs").size(), players);

  // Without the team file the same command must fail, even though the roster it names is still
  // there.
  std::filesystem::remove(tms);
  const Result failed = Qvr({"ros-to-drs", ros});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.LastErrorLine(), "File not found.");
  EXPECT_EQ(test::ReadRecords<TDrsPlayer>(dir / "new.drs").size(), players);  // the earlier one stays
}

TEST_F(CommandFixture, HoldoutsAnswersBothQuestionsFromItsOptions) {
  // The command is given the DRS path, yet the changes are looked for in the roster of the same
  // folder. The two options also cover both spellings, "--name value" and "--name=value".
  const Result run = Qvr({"holdouts", drs, "--unsuspend", "yes", "--condition=no"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Slot(0).Suspension, 99);
  EXPECT_EQ(Slot(1).Suspension, 0);
  EXPECT_EQ(Slot(0).Condition, slots[0].Condition);
}

TEST_F(CommandFixture, DumpOverageTakesTheCutoffAsTyped) {
  // Leading digits count, so "30x" runs with 30. Zero or text without a number cancels with status
  // 0, unlike the out-of-range cutoffs such as 256, which are refused with status 2 further down.
  const struct {
    std::vector<std::string> options;
    std::string out;
    int cutoff;  // the cutoff the dump should run with; -1: it does not run
  } cases[] = {
      {{}, "New DRS saved as OverAge.drs\n", 20},  // the default text, 20
      {{"--cutoff", "30x"}, "New DRS saved as OverAge.drs\n", 30},
      {{"--cutoff", "cancel"}, "Operation Cancelled\n", -1},
      {{"--cutoff=0"}, "Operation Cancelled\n", -1},
      {{"--cutoff", "abc"}, "Operation Cancelled\n", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    test::WriteRecords(ros, slots);
    // Removed so that a file found after the run can only come from this case.
    std::filesystem::remove(dir / "OverAge.drs");
    std::vector<std::string> args = {"dump-overage", ros};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result run = Qvr(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.cutoff < 0) {
      EXPECT_FALSE(std::filesystem::exists(dir / "OverAge.drs"));
      EXPECT_EQ(test::ReadBytes(ros), test::FileOf(slots));
    } else {
      size_t older = 0;
      // The comparison is strict: with cutoff 20 a player aged 20 stays out and one aged 21
      // counts. Empty slots are not skipped, so their leftover age of 30 counts at cutoff 20 but
      // not at 30.
      for (const auto& p : slots) older += p.Age > c.cutoff;
      EXPECT_EQ(test::ReadRecords<TDrsPlayer>(dir / "OverAge.drs").size(), older);
    }
  }
}

TEST_F(CommandFixture, CleanUpsAnswerTheRewriteConfirmation) {
  const struct {
    std::vector<std::string> args;
    // A value equal to pool.size() doubles as "the file must be untouched" in the checks below. A
    // case that changes records without dropping one would need another marker.
    size_t want;  // records left in league.drs
  } cases[] = {
      {{"remove-used", drs, "--confirm", "yes"}, 2},
      {{"zero-stats", drs, "--confirm=yes"}, 3},
      {{"remove-used", drs, "--confirm", "no"}, 4},
      {{"zero-stats", drs, "--confirm", "no"}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    test::WriteRecords(drs, pool);
    const Result run = Qvr(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // No bar where standard error is not a terminal: only the line that says what changed.
    if (c.want == pool.size()) {
      EXPECT_EQ(run.err, "league.drs: nothing changed\n");
    } else {
      // Only the fixed start and end of the line are compared, as the middle depends on what
      // changed.
      EXPECT_TRUE(run.err.starts_with("league.drs: ") && run.err.ends_with(" -- qvr undo takes it back\n")) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
    if (c.want == pool.size()) {
      EXPECT_EQ(test::ReadBytes(drs), test::FileOf(pool));
    } else {
      EXPECT_EQ(test::ReadRecords<TDrsPlayer>(drs).size(), c.want);
    }
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.drs", "league.ros", "league.tms", "other.drs"}));
  }
  // The last case answered "no", so league.drs still holds the whole pool and there is work to
  // draw a bar for.
  const Result drawn = Qvr({"zero-stats", drs, "--confirm", "yes"}, false, "", /*errTerminal=*/true);
  EXPECT_EQ(drawn.status, 0);
  EXPECT_NE(drawn.err.find("[####"), std::string::npos) << drawn.err;
}

TEST_F(CommandFixture, MergeAppendsTheFromFileToTheToFile) {
  const Result run = Qvr({"merge", other, drs});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The empty record pool[2] is gone, and C follows the records that were already there.
  EXPECT_EQ(test::ReadBytes(drs), test::FileOf(std::vector{pool[0], pool[1], pool[3], DrsRecord(Player("C"))}));
  const Result missing = Qvr({"merge", dir / "none.drs", drs});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.LastErrorLine(), "File not found.");
}

TEST_F(CommandFixture, SkillsPressesOneButtonOfTheSkillWindow) {
  const struct {
    std::vector<std::string> args;
    int skill;
    // The mod-all case pairs 99 with skill 0, which no k in the loop matches.
    int change;  // to that skill; 99: to all thirteen
  } cases[] = {
      {{"mod", "--by", "-1"}, 3, -1},  // Strength unless told otherwise
      {{"mod", "--by=-1", "--skill", "passing"}, 8, -1},
      {{"mod", "--skill=PuckControl", "--by", "+3"}, 9, 3},
      {{"mod", "--skill", "Defence", "--by", "2"}, 10, 2},
      {{"mod", "--skill", "13", "--by", "-2"}, 13, -2},
      {{"mod-all", "--by", "1"}, 0, 99},
      {{"fix", "--skill", "scoring", "--max", "40"}, 11, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    test::WriteRecords(ros, slots);
    std::vector<std::string> args = {"skills", drs};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result run = Qvr(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const TRosPlayer after = Slot(0);
    for (int k = 1; k <= 13; ++k) {
      int want = slots[0].Skill(k);
      // For "mod --by -1", k = 3 expects one less and the other twelve skills stay as they were.
      // The mod-all step of 1 is written in here, so that case must keep "--by 1". No limit is
      // applied to the sum, so slot 0's skills need room for the change.
      if (c.change == 99 || k == c.skill) want += c.change == 99 ? 1 : c.change;
      // fix lowers a skill to the maximum but never raises it: 55 would become 40, while 35 stays
      // 35. The 40 repeats the case's --max.
      if (c.args[0] == "fix" && k == c.skill) want = std::min(slots[0].Skill(k), uint8_t{40});
      EXPECT_EQ(after.Skill(k), want) << "skill " << k;
    }
  }
  const Result missing = Qvr({"skills", dir / "none.drs", "mod", "--by=-1"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.LastErrorLine(), "File not found.");
}

TEST_F(CommandFixture, AWrongCommandLineOrRefusedAnswerIsStatusTwoAndTouchesNothing) {
  // Several values probe narrowing: 256 is one more than a byte holds, and 4294967316 is 2^32 +
  // 20, which would pass as the valid cutoff 20 if cut to 32 bits.
  const std::vector<std::vector<std::string>> wrong = {
      {"ros-to-drs"},
      {"holdouts", ros, "--unsuspend", "yes"},  // --condition missing, no terminal to ask on
      {"holdouts", ros, "--unsuspend", "maybe", "--condition", "no"},
      {"dump-overage", ros, "--cutoff", "256"},
      {"dump-overage", ros, "--cutoff", "-20"},
      {"dump-overage", ros, "--cutoff", "4294967316"},
      {"remove-used", drs},
      {"zero-stats", drs, "--confirm", "ok"},
      {"merge", drs},
      {"merge", other, drs, ros},
      {"skills", drs},
      {"skills", drs, "mod"},
      {"skills", drs, "mod", "--by", "1", "--skill", "0"},
      {"skills", drs, "mod", "--by", "1", "--skill", "14"},
      {"skills", drs, "mod", "--by", "1", "--skill", "ExtraRating"},
      {"skills", drs, "mod", "--by", "99999999999"},
      {"skills", drs, "mod-all", "--by", "1", "--skill", "3"},
      {"skills", drs, "fix", "--max", "-3"},
      {"skills", drs, "fix", "--max=-1"},
      {"skills", drs, "fix"},
      {"skills", drs, "polish", "--by", "1"},
  };
  // Taken once for the whole list, so a change made by any of the refused commands shows up in the
  // comparison after the loop.
  const auto before = Snapshot();
  for (const auto& args : wrong) {
    const Result run = Qvr(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.out, "") << testing::PrintToString(args);
    EXPECT_FALSE(run.err.empty()) << testing::PrintToString(args);
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.drs", "league.ros", "league.tms", "other.drs"}));
}

TEST_F(CommandFixture, AScriptWithARefusedCutoffRunsNoneOfItsLines) {
  std::ofstream(dir / "season.qvr") << "ros-to-drs " << ros << "\n"
                                    << "skills " << drs << " mod --by -1\n"
                                    << "dump-overage " << ros << " --cutoff 300\n";
  const Result run = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("season.qvr:3:"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "new.drs"));
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(slots));
}

}  // namespace
}  // namespace qvr::cli
