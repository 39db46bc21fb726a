#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/button_list.h"
#include "app/flow.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/command_tree.h"
#include "data/paths.h"
#include "qvr_run.h"
#include "cli/script.h"
#include "fixtures.h"
#include "sample/sample_league.h"

namespace qvr::cli {
namespace {

using Result = test::QvrResult;
using test::Qvr;

using test::Player;
using test::ScratchFolder;

// Gives each test a roster of one player, aged 30 with a contract of 2, and one empty slot; the
// wanted numbers below count from there.
struct CliFixture : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  void SetUp() override {
    TRosPlayer p = Player("Ola Berg", 0, 30);
    p.Contract = 2;
    test::WriteRecords(ros, std::vector{p, test::EmptySlot()});
  }
  TRosPlayer First() const { return test::ReadRecords<TRosPlayer>(ros)[0]; }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following Qvr call opens it. A std::string is written by its length, so a NUL byte inside it
  // reaches the file too.
  void WriteScript(const std::string& text) { std::ofstream(dir / "season.qvr") << text; }
};

TEST_F(CliFixture, CommandsEditTheRosterAndPrintNothingOnSuccess) {
  const Result zero = Qvr({"zero-hits", ros});
  EXPECT_EQ(zero.status, 0);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(int{First().Hits}, 0);

  // The folder holds no league.drs; the name leads to the league.ros of the same base name. The
  // options show both spellings, with a space and with an equals sign. Age goes from 30 to 31,
  // contract from 2 to 1.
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
  // Here the folder itself is absent, not just the file, and that has a text of its own.
  const Result noFolder = Qvr({"contract-age", dir / "gone/x.ros", "--age", "up", "--contract", "up"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.LastErrorLine(), "Invalid filename.");
}

TEST_F(CliFixture, AWrongCommandLineIsStatusTwoAndTouchesNothing) {
  // Taken before the loop, so that one comparison after it covers every refused command.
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
  // The second argument provides a terminal, the third is what is typed. "maybe" is no answer, so
  // the age question takes the y that follows and raises 30 to 31; c then cancels the contract
  // question and leaves 2.
  const Result run = Qvr({"contract-age", ros}, true, "maybe\ny\nc\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(First().Age, 31);
  EXPECT_EQ(First().Contract, 2);
  EXPECT_NE(run.err.find("every player's age by one?"), std::string::npos);
}

// Each line of a script is asked its own open questions, all before the first line runs, so a
// question that two lines ask is answered for each; the answers work as the same options would,
// in the script and in its preview.
TEST_F(CliFixture, AScriptsOpenQuestionsAreAskedForEachLineBeforeItRuns) {
  const std::string script = dir / "season.qvr";
  const std::string asked = "contract-age " + ros + "\ncontract-age " + ros + "\n";
  const std::string given = "contract-age " + ros + " --age up --contract cancel\ncontract-age " + ros +
                            " --age down --contract up\n";
  const std::string typed = "y\nc\nn\ny\n";
  const auto start = test::ReadBytes(ros);
  const struct {
    std::vector<std::string> args;
    bool changesTheRoster;
  } cases[] = {{{"run", script}, true}, {{"preview", "run", script}, false}};
  for (const auto& [args, changesTheRoster] : cases) {
    SCOPED_TRACE(args[0]);
    test::WriteBytes(ros, start);
    WriteScript(given);
    const Result options = Qvr(args);
    const auto byOptions = test::ReadBytes(ros);
    EXPECT_EQ(byOptions != start, changesTheRoster);
    test::WriteBytes(ros, start);
    WriteScript(asked);
    const Result run = Qvr(args, true, typed);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, options.out);
    EXPECT_EQ(test::ReadBytes(ros), byOptions);
    // Line 2's questions come after its name, and after line 1's.
    const size_t second = run.err.find(script + ":2: contract-age");
    ASSERT_NE(second, std::string::npos) << run.err;
    EXPECT_LT(run.err.find(script + ":1: contract-age"), second);
    EXPECT_EQ(run.err.find("age by one?", second), run.err.rfind("age by one?")) << run.err;
  }
}

// A button that asks for a number before its work and a question while it runs.
constexpr InputBox kHowMany{"How many?", "Enter how many.", "1"};
constexpr Question kGoOn{"Go on?", "Do you wish to go on?", false, false};
FilePlan ReadRosterPlan(const PlanRequest& request) { return {.chosen = {{request.files[0], FileType::Roster}}}; }
Outcome HowManyButton(Session& session, Dialogs& dialogs) {
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  if (!AskNumber(dialogs, kHowMany)) return Outcome::Done;
  return RunWork(session, dialogs, ReadRosterPlan({{*path}, session.currentFolder}), [&](FileKeeper&) {
    dialogs.Message(dialogs.Ask(kGoOn) == Answer::Yes ? "Went on." : "Stopped.");
  });
}
constexpr AnswerEntry kHowManyAnswers[] = {{"--count", nullptr, &kHowMany, {}, "how many"},
                                           {"--go-on", &kGoOn, nullptr, kYesNoWords, "whether to go on"}};
constexpr ButtonEntry kHowManyEntry{"btnHowMany", Page::Outputs, 3, 3, "How many", nullptr, false, ButtonRole::Flow,
                                    HowManyButton, ReadRosterPlan, "how-many", "How many: asks, then goes on or not",
                                    "Changes no file.", kRosterFile, kHowManyAnswers};

// A box that ends the flow before its work ends it before its questions too: they are not asked.
TEST_F(CliFixture, NoQuestionIsAskedOfWorkThatABoxCancelled) {
  const ExtraButton added(kHowManyEntry);
  const struct {
    std::string count;
    std::string out;
    bool asked;
  } cases[] = {{"0", "Operation Cancelled\n", false}, {"2", "Went on.\n", true}, {"abc", "Operation Cancelled\n", false}};
  for (const auto& c : cases) {
    const Result run = Qvr({"how-many", ros, "--count", c.count}, true, "y\n");
    SCOPED_TRACE(c.count);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err.find("Do you wish to go on?") != std::string::npos, c.asked) << run.err;
  }
}

TEST_F(CliFixture, HelpAndVersion) {
  // Help that was asked for is a result, not an error, so it goes to standard output with status
  // 0.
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
  // Writes the path in single quotes, in double quotes and bare. Age rises twice, from 30 to 32;
  // contract rises once, from 2 to 3, as the last line cancels it.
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
  // A missing script is a refused request, status 2, unlike a missing league file, which is a
  // failure with status 1.
  const Result missing = Qvr({"run", dir / "missing.qvr"});
  EXPECT_EQ(missing.status, 2);
  // The NUL would cut the word, and another file would be edited.
  test::WriteBytes(dir / "league", {});
  // The NUL is added as std::string(1, '\0') because a plain literal is taken as a C string and
  // would end at that byte.
  WriteScript("zero-hits " + ros + "\nzero-hits " + dir / "league" + std::string(1, '\0') + ".ros\n");
  const Result nul = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(nul.status, 2);
  EXPECT_NE(nul.err.find("season.qvr:2: a line may not hold a NUL byte"), std::string::npos) << nul.err;
  EXPECT_EQ(test::ReadBytes(ros), before);
}

TEST_F(CliFixture, AScriptSavedWithAByteOrderMarkAndCrLfRuns) {
  // Starts with the UTF-8 byte order mark and ends its lines in CR LF. Left in the words, they
  // would spoil the first command's name and the last word of each line. The escape \xBF ends at
  // the z, which is no hexadecimal digit.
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

// A failure that only running finds: a folder where the roster should be is there when the
// script is checked, and the command fails on it.
TEST_F(CliFixture, AFailingScriptLineEndsTheScriptWithItsStatus) {
  std::filesystem::create_directory(dir / "folder.ros");
  WriteScript("contract-age " + ros + " --age up --contract cancel\n"
              "zero-hits " + dir / "folder.ros" + "\n"
              "contract-age " + ros + " --age up --contract cancel\n");
  const Result run = Qvr({"run", dir / "season.qvr"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.LastErrorLine(), "File access denied.");
  EXPECT_EQ(First().Age, 31);  // only the first line ran
}

// Splits captured output at newlines. The newline that ends the text adds no empty element, so
// back() is the last printed line. Blank lines in between are kept, and empty text gives an empty
// vector, so check for that before using front() or back().
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A script that ran to its end says last, on standard error, each line that left work undone:
// an input that cancelled it, with the text that did, and a question given the answer that
// does the least. The status stays 0; a single command says nothing of it.
TEST_F(CliFixture, AScriptSaysLastWhichLinesWereCancelledOrAnsweredNo) {
  const std::string drs = dir / "league.drs";
  test::WriteRecords(drs, std::vector{test::DrsRecord(test::Player("Per Ek"))});
  const std::string script = dir / "season.qvr";
  const struct {
    std::string line;
    std::string notice;  // "" for none
  } lines[] = {
      {"zero-hits " + ros, ""},
      {"stats-csv " + ros + " --year y2026", "Operation Cancelled: the --year text y2026 reads as 0"},
      {"dump-overage " + ros + " --cutoff cancel", "Operation Cancelled: --cutoff was given as cancel"},
      {"holdouts " + ros + " --unsuspend no --condition yes", "answered No to \"Unsuspend as well?\" (--unsuspend no)"},
      {"contract-age " + ros + " --age down --contract cancel", "answered Cancel to \"Modify?\" (--contract cancel)"},
      {"remove-used " + drs + " --confirm no", "answered No to \"Status Progress\" (--confirm no)"},
      {"retire " + ros + " --games 0", "Operation Cancelled: the --games text 0 reads as 0"},
  };
  std::string text;
  std::vector<std::string> wanted;
  for (size_t i = 0; i < std::size(lines); ++i) {
    text += lines[i].line + "\n";
    if (!lines[i].notice.empty()) wanted.push_back("qvr: " + script + ":" + std::to_string(i + 1) + ": " + lines[i].notice);
  }
  WriteScript(text);
  const Result run = Qvr({"run", script});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> said = Lines(run.err);
  ASSERT_GE(said.size(), wanted.size());
  EXPECT_EQ(std::vector<std::string>(said.end() - static_cast<long>(wanted.size()), said.end()), wanted) << run.err;
  // Nowhere else: every line before them says what a command changed, or that it changed nothing.
  for (auto line = said.begin(); line != said.end() - static_cast<long>(wanted.size()); ++line)
    EXPECT_TRUE(line->ends_with(" -- qvr undo takes it back") || line->ends_with(": nothing changed")) << *line;

  // Each alone on a league whose journal holds no earlier change: a step made again would say so.
  for (const auto& line : lines) {
    std::filesystem::remove_all(std::filesystem::path(dir / ".qvrstuff") / "changes");
    const auto words = SplitWords(line.line);
    ASSERT_TRUE(words);
    const Result alone = Qvr(*words);
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.err.find("qvr: "), std::string::npos) << line.line << ": " << alone.err;
  }

  // A script that fails keeps the failure's text last, and lists nothing after it.
  std::filesystem::create_directory(dir / "folder.ros");
  WriteScript("holdouts " + ros + " --unsuspend no --condition no\nzero-hits " + dir / "folder.ros" + "\n");
  const Result failed = Qvr({"run", script});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.LastErrorLine(), "File access denied.");
  EXPECT_EQ(failed.err.find("answered"), std::string::npos) << failed.err;
}

// The command that failed is named by its script, line and words, on a line of its own before
// what it said; the failure's own text stays last.
TEST_F(CliFixture, AScriptNamesTheLineThatFailedBeforeItsError) {
  std::filesystem::create_directory(dir / "My League");
  test::WriteRecords(dir / "My League/league.ros", std::vector{test::Player("Jan Ek")});
  test::WriteRecords(dir / "changed.ros", std::vector{test::Player("Jan Ek", 0, 31)});
  // Folders where rosters should be: there when the script is checked, failed on as it runs.
  std::filesystem::create_directory(dir / "folder.ros");
  std::filesystem::create_directory(dir / "My League/gone.ros");
  const std::string script = dir / "season.qvr";
  const struct {
    std::string line;
    int status;
    std::string heading;
    std::string last;
  } cases[] = {
      {"zero-hits " + dir / "folder.ros", 1, "qvr: " + script + ":2: zero-hits " + dir / "folder.ros",
       "File access denied."},
      {"zero-hits '" + dir / "My League/gone.ros' # comment", 1,
       "qvr: " + script + ":2: zero-hits '" + dir / "My League/gone.ros'", "File access denied."},
      // A command that fails without a text of its own is still named.
      {"diff --exit-code " + ros + " " + dir / "changed.ros", 1,
       "qvr: " + script + ":2: diff --exit-code " + ros + " " + dir / "changed.ros", ""},
  };
  for (const auto& c : cases) {
    WriteScript("zero-hits " + ros + "\n" + c.line + "\nzero-hits " + ros + "\n");
    const Result run = Qvr({"run", script});
    SCOPED_TRACE(c.line);
    EXPECT_EQ(run.status, c.status);
    const std::vector<std::string> lines = Lines(run.err);
    // Lines that say what the first command changed come first; the failing one is named next.
    const auto heading = std::find(lines.begin(), lines.end(), c.heading);
    ASSERT_NE(heading, lines.end()) << run.err;
    // The first script of the table takes the hits; each later one finds them taken already.
    for (auto line = lines.begin(); line != heading; ++line) {
      if (&c == &cases[0]) {
        EXPECT_TRUE(line->ends_with(" -- qvr undo takes it back")) << *line;
      } else {
        EXPECT_EQ(*line, "league.ros: nothing changed");
      }
    }
    EXPECT_EQ(lines.back(), c.last.empty() ? c.heading : c.last) << run.err;
  }
}

TEST_F(CliFixture, AScriptWithEchoPrintsEachCommandBeforeItRuns) {
  WriteScript("# hits first\nzero-hits " + ros + "\n\ncontract-age " + ros + " --age up --contract cancel\n");
  const std::string script = dir / "season.qvr";
  const Result run = Qvr({"run", "--echo", script});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, script + ":2: zero-hits " + ros + "\n" + script + ":4: contract-age " + ros +
                         " --age up --contract cancel\n");
  // Must be read before the next statement, which runs the script again and raises the age once
  // more.
  EXPECT_EQ(First().Age, 31);
  EXPECT_EQ(Qvr({"run", script}).out, "");  // without --echo, nothing
}

// A whole script previewed: every command runs on the same copies in its order, the league
// stays as it was, and what the script would change and make is told.
TEST_F(CliFixture, APreviewOfAScriptRunsItOnCopies) {
  // ros-to-drs reads the roster by teams, with the league's team file beside it.
  std::vector<TRosPlayer> team(kSlotsPerTeam, test::EmptySlot());
  team[0] = test::ReadRecords<TRosPlayer>(ros)[0];
  test::WriteRecords(ros, team);
  test::WriteRecords(dir / "league.tms", std::vector{test::Team("Ek", "EKS")});
  WriteScript("zero-hits " + ros + "\ncontract-age " + ros + " --age up --contract up\nros-to-drs " + ros + "\n");
  const auto before = test::ReadBytes(ros);
  const Result run = Qvr({"preview", "run", dir / "season.qvr", "--full"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::ReadBytes(ros), before);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.ros", "league.tms", "season.qvr"}));
  const std::vector<std::string> lines = Lines(run.out);
  for (const std::string& wanted : {"Preview: the commands of " + dir / "season.qvr" + " run on copies of the league files.",
                                    std::string("  Age: 30 -> 31"), std::string("  Contract: 2 -> 3"),
                                    std::string("New DRS saved as new.drs")}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted << "\n" << run.out;
  }
  // The folder is spelt as the system spells it (with backslashes on Windows).
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.starts_with("== Would create ") && line.find("new.drs (") != std::string::npos;
                         }),
            lines.end())
      << run.out;
}

TEST_F(CliFixture, APreviewOfAScriptIsCheckedAndStopsWhereTheScriptWould) {
  const auto before = test::ReadBytes(ros);
  const std::string script = dir / "season.qvr";
  std::filesystem::create_directory(dir / "folder.ros");  // there when checked, failed on as it runs
  const struct {
    std::string text;
    int status;
    std::string inErr;
    std::string last = {};
  } cases[] = {
      {"zero-hits " + ros + "\nsample-league " + dir / "s" + "\n", 2,
       script + ":2: sample-league works on no league file: there is nothing to preview"},
      {"contract-age " + ros + " --contract up\n", 2,
       script + ":1: --age is required when there is no terminal to ask on"},
      {"zero-hits " + ros + "\nfrobnicate\n", 2, "qvr: " + script + ":2: unknown command 'frobnicate'"},
      // Its files are checked as the script's are, before anything is copied.
      {"zero-hits " + ros + "\nzero-hits " + dir / "missing.ros" + "\n", 2,
       "qvr: " + script + ":2: " + dir / "missing.ros" + ": File not found.\n"},
      {"zero-hits " + ros + "\nzero-hits " + dir / "folder.ros" + "\n", 1,
       script + ":2: zero-hits " + dir / "folder.ros" + "\n", "File access denied."},
  };
  for (const auto& c : cases) {
    WriteScript(c.text);
    const Result run = Qvr({"preview", "run", script});
    SCOPED_TRACE(c.text);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    if (!c.last.empty()) {
      EXPECT_EQ(run.LastErrorLine(), c.last);
    }
    EXPECT_EQ(test::ReadBytes(ros), before);
  }
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"folder.ros", "league.ros", "season.qvr"}));
  // Nor may a script hold a preview of another script, or itself.
  WriteScript("preview run " + script + "\n");
  const Result nested = Qvr({"run", script});
  EXPECT_EQ(nested.status, 2);
  EXPECT_NE(nested.err.find(script + ":1: a script cannot run another script"), std::string::npos) << nested.err;
}

// A mistake is named as the person can mend it: the unknown option with the one meant, the
// word too many, the command misspelt. Never the parser's list of leftover arguments.
TEST_F(CliFixture, AMistakeIsNamedWithWhatWasMeant) {
  const auto before = test::ReadBytes(ros);
  // A near miss gets a suggestion, as --game for --games; a word close to nothing, such as
  // --frobnicate, gets a pointer to the help. The whole of standard error is compared, so any
  // further line fails the case.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"retire", ros, "--game", "82"}, "qvr: unknown option --game; did you mean --games?\n"},
      {{"retire", ros, "--game=82"}, "qvr: unknown option --game; did you mean --games?\n"},
      {{"--nowait", "zero-hits", ros}, "qvr: unknown option --nowait; did you mean --no-wait?\n"},
      {{"skills", ros, "mod", "--skil", "3", "--by", "1"}, "qvr: unknown option --skil; did you mean --skill?\n"},
      {{"develop", ros, "--age", "yes", "--contrat", "no"}, "qvr: unknown option --contrat; did you mean --contract?\n"},
      {{"zero-hits", ros, "--frobnicate"}, "qvr: unknown option --frobnicate (qvr zero-hits --help lists its options)\n"},
      {{"zero-hits", ros, "extra"}, "qvr: unexpected argument extra (qvr zero-hits --help tells what it takes)\n"},
      {{"skills", ros, "mdo", "--by", "1"}, "qvr: unexpected argument mdo; did you mean mod?\n"},
      {{"skills", ros}, "qvr: skills: name one of mod, mod-all or fix (qvr skills --help tells what each does)\n"},
      {{"zero-hit", ros}, "qvr: unknown command 'zero-hit'; did you mean zero-hits?\n"},
      {{}, "qvr: name a command (qvr --help lists the commands)\n"},
  };
  for (const auto& c : cases) {
    const Result run = Qvr(c.args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err) << testing::PrintToString(c.args);
  }
  EXPECT_EQ(test::ReadBytes(ros), before);
}

// Every line qvr writes on standard error when it refuses or fails begins with "qvr: ", so that
// a person reading a script's log knows who said it; only a file failure's own text, which
// scripts read from the last line, stands bare there.
TEST_F(CliFixture, EveryErrorLineBeginsWithQvrButAFileFailuresText) {
  const std::string drs = dir / "league.drs";
  test::WriteRecords(drs, std::vector{test::Player("Per Ek")});
  std::filesystem::create_directory(dir / "folder.ros");
  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string script;  // written to season.qvr first, when there is one
    int status;
    std::string bareLast;  // the file failure's text, the last line
  } cases[] = {
      {"an option misspelt", {"retire", ros, "--game", "82"}, "", 2, ""},
      {"a value left out", {"retire", ros, "--games"}, "", 2, ""},
      {"a required option left out", {"stats-csv", ros}, "", 2, ""},
      {"no pass of skills", {"skills", ros}, "", 2, ""},
      {"an answer refused", {"retire", ros, "--games", "300"}, "", 2, ""},
      {"two answers refused", {"skills", ros, "fix", "--max", "x", "--skill", "Nothing"}, "", 2, ""},
      {"a question with no terminal", {"contract-age", ros, "--age", "up"}, "", 2, ""},
      {"a file of the wrong kind", {"remove-used", ros, "--confirm", "yes"}, "", 2, ""},
      {"one file twice", {"merge", drs, drs}, "", 2, ""},
      {"a preview of nothing", {"preview", "sample-league", dir / "s"}, "", 2, ""},
      {"a script that is a folder", {"run", dir.path()}, "", 2, ""},
      {"a script's refused lines",
       {"run", dir / "season.qvr"},
       "zero-hits " + ros + " extra\nremove-used " + ros + " --confirm yes\nretire 'open\nrun x.qvr\n",
       2,
       ""},
      {"a missing file", {"zero-hits", dir / "other.ros"}, "", 1, "File not found."},
      // Found before the script runs, and said on a line that names it: a refusal.
      {"a missing file in a script", {"run", dir / "season.qvr"}, "zero-hits " + dir / "other.ros" + "\n", 2, ""},
      {"a file failure while a script runs", {"run", dir / "season.qvr"}, "zero-hits " + dir / "folder.ros" + "\n", 1,
       "File access denied."},
      {"a missing file in a preview", {"preview", "zero-hits", dir / "other.ros"}, "", 1, "File not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.script.empty()) WriteScript(c.script);
    const Result run = Qvr(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    std::vector<std::string> lines = Lines(run.err);
    ASSERT_FALSE(lines.empty());
    if (!c.bareLast.empty()) {
      EXPECT_EQ(lines.back(), c.bareLast) << run.err;
      lines.pop_back();
    }
    for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("qvr: ")) << run.err;
  }
}

// The commands whose declared plans put an output named without a folder into the folder of
// the file chosen: an output there whose name is not made from the chosen file's.
std::set<std::string> WritesIntoTheFolderOfFile() {
  std::set<std::string> names;
  for (const ButtonEntry& entry : PushButtons()) {
    if (entry.plan == nullptr || !MakesItsCommand(entry)) continue;
    std::vector<std::string> files;
    for (const FileArgument& file : entry.files) files.push_back(JoinPath("F", std::string("chosen") + ExtensionOf(file.kind)));
    const auto example = [&](const InputBox& box) -> std::optional<std::string> {
      for (const AnswerEntry& answer : entry.answers) {
        if (answer.box == &box) return answer.example;
      }
      return std::string(box.defaultText);
    };
    const std::optional<FilePlan> plan = PlanOf(entry, files, example);
    if (!plan) {
      ADD_FAILURE() << entry.command << ": no plan with the answers its entry gives as examples";
      continue;
    }
    for (const std::string& output : plan->creates) {
      if (FolderOfPath(output) == "F" && !FileNameOfPath(output).starts_with("chosen")) names.insert(entry.command);
    }
  }
  return names;
}

TEST(HelpTexts, TheOutputFolderIsToldOnlyWhereACommandWritesOutputs) {
  const std::set<std::string> writesBesideFile = WritesIntoTheFolderOfFile();
  EXPECT_TRUE(writesBesideFile.contains("retire") && writesBesideFile.contains("develop"));
  EXPECT_FALSE(writesBesideFile.contains("xml"));  // NAME.xml is made from FILE's own name
  for (const Command& command : AllCommands()) {
    const std::string name(command.name);
    const Result help = Qvr({name, "--help"});
    ASSERT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.out.find("into the folder of FILE") != std::string::npos, writesBesideFile.contains(name)) << help.out;
  }
  EXPECT_EQ(Qvr({"--help"}).out.find("folder of FILE"), std::string::npos);
  const Result preview = Qvr({"preview", "--help"});
  const std::vector<std::string> lines = Lines(preview.out);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Usage:"); }), 1)
      << preview.out;
  EXPECT_NE(preview.out.find("qvr preview run SCRIPT"), std::string::npos) << preview.out;
}

// A command runs its work once: the check before it reads the plan its flow declares instead of
// running the flow. Counted by the plans RunWork is given, for a command alone and for the
// lines of a script; a refused command runs nothing.
TEST_F(CliFixture, EachCommandRunsItsWorkOnce) {
  const std::string league = dir / "league";
  std::filesystem::create_directory(league);
  WriteSampleLeague(league, 2, 20, KeepNothing());
  std::ofstream(dir / "two.qvr") << "zero-hits " << league << "/league.ros\nawards " << league << "/league.ros\n";
  const struct {
    std::vector<std::string> args;
    int status;
    int runs;
  } cases[] = {
      {{"zero-hits", league + "/league.ros"}, 0, 1},
      {{"stats-csv", league + "/league.ros", "--year", "2002"}, 0, 1},
      {{"skills", league + "/league.drs", "mod", "--by", "1"}, 0, 1},
      {{"site", league + "/league.ros", dir / "site"}, 0, 1},
      {{"sample-league", dir / "more"}, 0, 1},
      {{"archive", league + "/league.ros", "--season", "2026"}, 0, 1},
      {{"run", dir / "two.qvr"}, 0, 2},
      {{"remove-used", league + "/league.ros", "--confirm", "yes"}, 2, 0},
  };
  for (const auto& c : cases) {
    int runs = 0;
    SetPlanObserver([&](const FilePlan&) { ++runs; });
    const Result run = Qvr(c.args);
    SetPlanObserver({});
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args) << run.err;
    EXPECT_EQ(runs, c.runs) << testing::PrintToString(c.args);
  }
}

TEST_F(CliFixture, SampleLeagueIsTheSameEveryTime) {
  // The same arguments go to two different folders, so equal bytes mean that neither the folder
  // nor the run gets into the content.
  const Result first = Qvr({"sample-league", dir / "a", "--teams", "3"});
  const Result second = Qvr({"sample-league", dir / "b", "--teams", "3"});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0);
  for (const char* name : {"league.ros", "league.tms", "league.drs"}) {
    EXPECT_EQ(test::ReadBytes(dir / "a/" + name), test::ReadBytes(dir / "b/" + name)) << name;
  }
  // A team takes 50 slots of 86 bytes, so 3 teams give 12900 bytes; their team records of 254
  // bytes give 762.
  EXPECT_EQ(test::ReadBytes(dir / "a/league.ros").size(), 3u * 50 * 86);
  EXPECT_EQ(test::ReadBytes(dir / "a/league.tms").size(), 3u * 254);
  const Result other = Qvr({"sample-league", dir / "c", "--teams", "4"});
  EXPECT_EQ(test::ReadBytes(dir / "c/league.ros").size(), 4u * 50 * 86);
}

// How a tree ended a parse of `args`: the error or the help it gave, with its status, or the
// command it parsed with that command's files and the words left over.
std::string ParseEnding(CommandTree& tree, const std::vector<std::string>& args) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    tree.app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = tree.app.exit(error, out, err);
    return error.get_name() + " " + std::to_string(status) + "\n" + out.str() + "\n" + err.str();
  }
  std::string ending = "parsed";
  for (const CLI::App* command : tree.app.get_subcommands()) ending += " " + command->get_name();
  for (const CommandTree::Declared& d : tree.commands) {
    if (!d.command->parsed()) continue;
    for (const std::string& file : d.invocation->files) ending += " file " + file;
    ending += " answers " + std::to_string(d.invocation->answers.size());
  }
  for (const std::string& word : tree.app.remaining(true)) ending += " left " + word;
  return ending;
}

// A command line that names its command before anything else is parsed by a tree of that one
// command: it must end as the whole tree ends it, whatever follows the name, another command's
// name among it. The version alone is parsed by a tree of no command.
TEST(CommandTree, OneCommandAloneParsesAsTheWholeTreeParsesIt) {
  std::vector<std::string> names{kRunCommand};
  for (const Command& command : AllCommands()) names.emplace_back(command.name);
  for (const std::string& name : names) {
    const std::string other = name == "zero-hits" ? "awards" : "zero-hits";
    const std::vector<std::vector<std::string>> cases = {
        {name},
        {name, "--help"},
        {"--quiet", name, "-h"},
        {name, "x.ros"},
        {"--no-wait", "--no-journal", name, "x.ros", "--quiet"},
        {name, "x.ros", "--bogus"},
        {name, "x.ros", "--bogus=1"},
        {name, "x.ros", "y.ros", "z.ros", "w.ros", "v.ros"},
        {name, other},
        {name, "x.ros", other},
        {name, "x.ros", kRunCommand, "x.qvr"},
        {name, "x.ros", "--version"},
        {name, "--", "--help"},
        {name, "++", other},
    };
    for (const std::vector<std::string>& args : cases) {
      SCOPED_TRACE(testing::PrintToString(args));
      const std::unique_ptr<CommandTree> whole = DeclareCommandTree();
      const std::unique_ptr<CommandTree> alone = DeclareCommandTree(name);
      ASSERT_EQ(alone->app.get_subcommands([](const CLI::App*) { return true; }).size(), 1u);
      EXPECT_EQ(ParseEnding(*alone, args), ParseEnding(*whole, args));
    }
  }
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"--quiet", "--version"}}) {
    const std::unique_ptr<CommandTree> whole = DeclareCommandTree();
    const std::unique_ptr<CommandTree> none = DeclareCommandTree("");
    EXPECT_TRUE(none->app.get_subcommands([](const CLI::App*) { return true; }).empty());
    const std::string ending = ParseEnding(*none, args);
    EXPECT_TRUE(ending.starts_with("CallForVersion 0\nQVRStuff ")) << ending;
    EXPECT_EQ(ending, ParseEnding(*whole, args));
  }
}

TEST(SplitWords, SplitsAsAShellDoes) {
  using Words = std::vector<std::string>;
  // Two results without words differ: a lone comment gives an empty list, an open quote gives
  // nullopt. A # inside a word opens no comment, so a#b.ros stays whole, and '' gives an empty
  // word rather than none.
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

// A merge made again on the same files says so on standard error and is made again: its
// bytes and its standard output are those of the same merge on a journal that knew nothing of
// the first one.
TEST_F(CliFixture, AMergeMadeAgainSaysSoAndWritesWhatItWould) {
  ScratchFolder fresh;
  for (const ScratchFolder* folder : {&dir, &fresh}) {
    test::WriteRecords(*folder / "to.drs", std::vector{test::DrsRecord(Player("A"))});
    test::WriteRecords(*folder / "from.drs", std::vector{test::DrsRecord(Player("B"))});
  }
  const auto merge = [](const ScratchFolder& folder) { return Qvr({"merge", folder / "from.drs", folder / "to.drs"}); };
  const Result first = merge(dir);
  ASSERT_EQ(first.status, 0) << first.err;
  const Result again = merge(dir);
  ASSERT_EQ(again.status, 0) << again.err;
  const std::vector<std::string> said = Lines(again.err);
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(said[0].starts_with("qvr: merge of these files was already made at 20")) << again.err;
  EXPECT_TRUE(said[0].ends_with(" (change 1); made again")) << again.err;

  ASSERT_EQ(merge(fresh).status, 0);
  std::filesystem::remove_all(std::filesystem::path(fresh / ".qvrstuff") / "changes");
  const Result unnoticed = merge(fresh);
  ASSERT_EQ(unnoticed.status, 0) << unnoticed.err;
  EXPECT_EQ(unnoticed.err.find("already made"), std::string::npos) << unnoticed.err;
  EXPECT_EQ(again.out, unnoticed.out);
  EXPECT_EQ(std::vector<std::string>(said.begin() + 1, said.end()), Lines(unnoticed.err));
  EXPECT_EQ(test::ReadBytes(dir / "to.drs"), test::ReadBytes(fresh / "to.drs"));
  EXPECT_EQ(test::ReadRecords<TDrsPlayer>(dir / "to.drs").size(), 3u);
  // Taken back, it is no longer made: the merge after it is the first again.
  ASSERT_EQ(Qvr({"undo", dir.path()}).status, 0);
  ASSERT_EQ(Qvr({"undo", dir.path()}).status, 0);
  const Result afresh = merge(dir);
  EXPECT_EQ(afresh.err.find("already made"), std::string::npos) << afresh.err;
}

}  // namespace
}  // namespace qvr::cli
