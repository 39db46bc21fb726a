#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/command_line.h"
#include "qvr_run.h"
#include "cli/script.h"
#include "fixtures.h"

namespace qvr::cli {
namespace {

using Result = test::QvrResult;
using test::Qvr;

using test::Player;
using test::ScratchFolder;

struct CliFixture : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  void SetUp() override {
    TRosPlayer p = Player("Ola Berg", 0, 30);
    p.Contract = 2;
    test::WriteRecords(ros, std::vector{p, test::EmptySlot()});
  }
  TRosPlayer First() const { return test::ReadRecords<TRosPlayer>(ros)[0]; }
  void WriteScript(const std::string& text) { std::ofstream(dir / "season.qvr") << text; }
};

TEST_F(CliFixture, CommandsEditTheRosterAndPrintNothingOnSuccess) {
  const Result zero = Qvr({"zero-hits", ros});
  EXPECT_EQ(zero.status, 0);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(int{First().Hits}, 0);

  const Result both = Qvr({"contract-age", dir / "league.drs", "--age", "up", "--contract=down"});
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(First().Age, 31);
  EXPECT_EQ(First().Contract, 1);
}

TEST_F(CliFixture, AFileFailureEndsWithItsTextOnTheLastLineAndStatusOne) {
  const Result missing = Qvr({"zero-hits", dir / "other.ros"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.LastErrorLine(), "File not found.");
  EXPECT_EQ(missing.out, "");
  const Result noFolder = Qvr({"contract-age", dir / "gone/x.ros", "--age", "up", "--contract", "up"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.LastErrorLine(), "Invalid filename.");
}

TEST_F(CliFixture, AWrongCommandLineIsStatusTwoAndTouchesNothing) {
  const auto before = test::ReadBytes(ros);
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"no-such-command", ros},
      {"zero-hits"},
      {"zero-hits", ros, "extra"},
      {"contract-age", ros, "--age", "sideways", "--contract", "up"},
      {"contract-age", ros, "--contract", "up"},  // --age missing, and no terminal to ask on
      {"sample-league", dir / "s", "--teams", "0"},
      {"sample-league", dir / "s", "--teams", "256"},
  };
  for (const auto& args : wrong) {
    const Result run = Qvr(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.out, "") << testing::PrintToString(args);
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_EQ(test::ReadBytes(ros), before);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"});
}

TEST_F(CliFixture, OpenQuestionsAreAskedOnATerminal) {
  const Result run = Qvr({"contract-age", ros}, true, "maybe\ny\nc\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(First().Age, 31);
  EXPECT_EQ(First().Contract, 2);
  EXPECT_NE(run.err.find("every player's age by one?"), std::string::npos);
}

TEST_F(CliFixture, HelpAndVersion) {
  const Result help = Qvr({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("contract-age"), std::string::npos);
  const Result commandHelp = Qvr({"contract-age", "--help"});
  EXPECT_EQ(commandHelp.status, 0);
  EXPECT_NE(commandHelp.out.find("--contract"), std::string::npos);
  const Result version = Qvr({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "QVRStuff 1.31\n");
}

TEST_F(CliFixture, AScriptRunsItsLinesInOrder) {
  WriteScript("# season end\n"
              "zero-hits '" + ros + "'   # hits were wrong\n"
              "\n"
              "contract-age \"" + ros + "\" --age up --contract up\n"
              "contract-age " + ros + " --age up --contract cancel\n");
  const Result run = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(First().Age, 32);
  EXPECT_EQ(First().Contract, 3);
  EXPECT_EQ(int{First().Hits}, 0);
}

TEST_F(CliFixture, AScriptIsCheckedWholeBeforeItsFirstLineRuns) {
  const auto before = test::ReadBytes(ros);
  for (const std::string& bad : std::vector<std::string>{"contract-age " + ros + " --age up\n",  // --contract missing
                                "zero-hits 'unclosed\n", "frobnicate\n", "run other.qvr\n", "--version\n"}) {
    WriteScript("zero-hits " + ros + "\n" + bad);
    const Result run = Qvr({"run", dir / "season.qvr"});
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find("season.qvr:2:"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(ros), before) << bad;
  }
}

TEST_F(CliFixture, AScriptThatCannotBeReadOrHoldsANulByteIsRefused) {
  const auto before = test::ReadBytes(ros);
  const Result folder = Qvr({"run", dir.path()});
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find("it is a folder"), std::string::npos) << folder.err;
  const Result missing = Qvr({"run", dir / "missing.qvr"});
  EXPECT_EQ(missing.status, 2);
  // The NUL would cut the word, and another file would be edited.
  test::WriteBytes(dir / "league", {});
  WriteScript("zero-hits " + ros + "\nzero-hits " + dir / "league" + std::string(1, '\0') + ".ros\n");
  const Result nul = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(nul.status, 2);
  EXPECT_NE(nul.err.find("season.qvr:2: a line may not hold a NUL byte"), std::string::npos) << nul.err;
  EXPECT_EQ(test::ReadBytes(ros), before);
}

TEST_F(CliFixture, AScriptSavedWithAByteOrderMarkAndCrLfRuns) {
  WriteScript("\xEF\xBB\xBFzero-hits " + ros + "\r\ncontract-age " + ros + " --age up --contract cancel\r\n");
  const Result run = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(int{First().Hits}, 0);
  EXPECT_EQ(First().Age, 31);
}

TEST_F(CliFixture, AnUnknownCommandIsNamed) {
  const Result run = Qvr({"frobnicate", ros});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "qvr: unknown command 'frobnicate' (qvr --help lists the commands)\n");
}

TEST_F(CliFixture, AFailingScriptLineEndsTheScriptWithItsStatus) {
  WriteScript("contract-age " + ros + " --age up --contract cancel\n"
              "zero-hits " + dir / "missing.ros" + "\n"
              "contract-age " + ros + " --age up --contract cancel\n");
  const Result run = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.LastErrorLine(), "File not found.");
  EXPECT_EQ(First().Age, 31);  // only the first line ran
}

TEST_F(CliFixture, SampleLeagueIsTheSameEveryTime) {
  const Result first = Qvr({"sample-league", dir / "a", "--teams", "3"});
  const Result second = Qvr({"sample-league", dir / "b", "--teams", "3"});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0);
  for (const char* name : {"league.ros", "league.tms", "league.drs"}) {
    EXPECT_EQ(test::ReadBytes(dir / "a/" + name), test::ReadBytes(dir / "b/" + name)) << name;
  }
  EXPECT_EQ(test::ReadBytes(dir / "a/league.ros").size(), 3u * 50 * 86);
  EXPECT_EQ(test::ReadBytes(dir / "a/league.tms").size(), 3u * 254);
  const Result other = Qvr({"sample-league", dir / "c", "--teams", "4"});
  EXPECT_EQ(test::ReadBytes(dir / "c/league.ros").size(), 4u * 50 * 86);
}

TEST(SplitWords, SplitsAsAShellDoes) {
  using Words = std::vector<std::string>;
  const struct { const char* line; std::optional<Words> want; } cases[] = {
      {"zero-hits a.ros", Words{"zero-hits", "a.ros"}},
      {"  zero-hits\t a.ros  ", Words{"zero-hits", "a.ros"}},
      {"retire 'My League/a.ros'", Words{"retire", "My League/a.ros"}},
      {"retire \"My \\\"League\\\"/a.ros\"", Words{"retire", "My \"League\"/a.ros"}},
      {"retire My\\ League/a.ros", Words{"retire", "My League/a.ros"}},
      {"retire a#b.ros # comment", Words{"retire", "a#b.ros"}},
      {"# only a comment", Words{}},
      {"skills a.ros mod --by=-1", Words{"skills", "a.ros", "mod", "--by=-1"}},
      {"x ''", Words{"x", ""}},
      {"retire 'open", std::nullopt},
      {"retire \"open", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWords(c.line), c.want) << c.line;
}

}  // namespace
}  // namespace qvr::cli
