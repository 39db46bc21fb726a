// A preview runs a command on copies: the league's folder stays byte for byte as it was
// whether the command succeeds or fails halfway, and the copies never outlive the preview.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <filesystem>

#include "data/paths.h"
#include "data/record_file.h"
#include "failures.h"
#include "fixtures.h"
#include "examine/display_text.h"
#include "examine/output.h"
#include "examine/diff.h"
#include "examine/preview.h"
#include "ops/adjustments.h"
#include "examine_fixtures.h"

namespace qvr::examine {
namespace {

using test::LinesOf;
using test::QvrRun;
using test::RunQvrHere;

// The system's temporary folder points into a scratch folder for as long as this lives, so
// a test sees whatever a preview leaves there.
class TemporaryFolderHere {
 public:
  TemporaryFolderHere() {
    if (const char* old = ::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", folder_.path().c_str(), 1);
  }
  ~TemporaryFolderHere() {
    if (old_) ::setenv("TMPDIR", old_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  std::vector<std::string> Left() const { return folder_.Files(); }
  const std::string& path() const { return folder_.path(); }

 private:
  test::ScratchFolder folder_;
  // Empty means that TMPDIR was not set at all, which is restored by unsetting it and not by
  // setting an empty text.
  std::optional<std::string> old_;
};

using test::SeamGuard;

struct PreviewFixture : ::testing::Test {
  test::ScratchFolder league;
  std::string ros = league / "league.ros";
  std::map<std::string, std::vector<char>> before;

  // Roster and database hold the same record for Ola Berg, so a command that rewrites only the
  // roster leaves the database comparison without differences. The snapshot must come last, or
  // files written after it would look like changes made by the preview.
  void SetUp() override {
    std::vector<TRosPlayer> roster(2 * kSlotsPerTeam, test::EmptySlot());
    TRosPlayer ola = test::Player("Ola Berg", 0, 30);
    ola.Contract = 2;
    roster[3] = ola;
    test::WriteRecords(ros, roster);
    test::WriteRecords(league / "league.tms", std::vector{test::Team("Hawks", "HAW"), test::Team("Lynx", "LYN")});
    test::WriteRecords(league / "league.drs", std::vector{test::DrsRecord(ola)});
    test::WriteBytes(league / "notes.txt", {'h', 'i'});
    before = test::Snapshot(league.path());
  }
  // Compares whole lines, so the indent counts: "Age: 30 -> 31" without its two leading spaces is
  // not found.
  bool Has(const QvrRun& run, const std::string& line) const {
    const auto lines = LinesOf(run.out);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(PreviewFixture, ShowsWhatTheCommandWouldChangeAndChangesNothing) {
  TemporaryFolderHere temporary;
  const QvrRun run = RunQvrHere({"preview", "contract-age", ros, "--age", "up", "--contract", "down", "--full"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run, "== " + ros + " (roster)")) << run.out;
  EXPECT_TRUE(Has(run, "Team 1 Hawks, slot 4: Ola Berg")) << run.out;
  EXPECT_TRUE(Has(run, "  Age: 30 -> 31"));
  EXPECT_TRUE(Has(run, "  Contract: 2 -> 1"));
  EXPECT_TRUE(Has(run, "== " + league / "league.tms" + " (team file)"));
  EXPECT_TRUE(Has(run, "== " + league / "league.drs" + " (database)"));
  EXPECT_TRUE(Has(run, "The files are the same: 1 record."));  // the database
  EXPECT_EQ(test::Snapshot(league.path()), before);
  EXPECT_TRUE(temporary.Left().empty());
}

// By default a preview says a line per file it would change or make, counted as the change lines
// of the command run for real count them, beside the messages that command would show, in its
// very words: no path of the copies appears, in that or in the record-by-record report.
TEST_F(PreviewFixture, SaysALinePerFileAsTheCommandRunForRealWouldAndNamesNoCopy) {
  TemporaryFolderHere temporary;
  const std::string drs = league / "league.drs";
  const std::vector<std::vector<std::string>> commands = {
      {"zero-hits", ros},
      {"contract-age", ros, "--age", "up", "--contract", "down"},
      {"xml", ros},
      {"ros-to-drs", ros},
      {"stats-csv", ros, "--year", "2002"},
      {"rerate-drs", drs, "--age", "yes"},
  };
  const std::string undoable = " -- qvr undo takes it back";
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> preview{"preview"};
    preview.insert(preview.end(), command.begin(), command.end());
    const QvrRun summary = RunQvrHere(preview);
    preview.push_back("--full");
    const QvrRun full = RunQvrHere(preview);
    ASSERT_EQ(summary.status, 0) << summary.err;
    ASSERT_EQ(full.status, 0) << full.err;
    EXPECT_EQ(test::Snapshot(league.path()), before);

    // The same command on a copy of the league made by hand, named as the league is.
    test::ScratchFolder real;
    for (const auto& [name, bytes] : before) test::WriteBytes(real / name, bytes);
    std::vector<std::string> onReal = command;
    onReal[1] = real / FileNameOfPath(command[1]);
    const QvrRun run = RunQvrHere(onReal);
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> changed;  // file name -> what the change line says
    for (const std::string& line : LinesOf(run.err)) {
      ASSERT_TRUE(line.ends_with(undoable)) << line;
      changed[line.substr(0, line.find(": "))] = line.substr(line.find(": ") + 2, line.size() - undoable.size() - line.find(": ") - 2);
    }
    ASSERT_FALSE(changed.empty());
    std::map<std::string, std::string> told;
    for (const std::string& line : LinesOf(summary.out)) {
      if (!line.starts_with(league.path() + "/")) continue;
      const size_t colon = line.find(": ");
      told[FileNameOfPath(line.substr(0, colon))] = line.substr(colon + 2);
    }
    EXPECT_EQ(told, changed) << summary.out;
    std::string messages = run.out;
    for (size_t at = messages.find(real.path()); at != std::string::npos; at = messages.find(real.path(), at))
      messages.replace(at, real.path().size(), league.path());
    for (const std::string& message : LinesOf(messages)) {
      EXPECT_TRUE(Has(summary, message)) << message << "\n" << summary.out;
      EXPECT_TRUE(Has(full, message)) << message;
    }
    EXPECT_TRUE(Has(full, "== " + ros + " (roster)")) << full.out;
    for (const std::string& line : LinesOf(summary.out)) EXPECT_FALSE(line.starts_with("== ")) << line;
    for (const QvrRun* said : {&summary, &full}) {
      for (const std::string& text : {said->out, said->err}) {
        EXPECT_EQ(text.find(temporary.path()), std::string::npos) << text;
        EXPECT_EQ(text.find("qvr-preview-"), std::string::npos) << text;
      }
      EXPECT_EQ(LinesOf(said->out).back(), "Nothing was written to the league: the command ran on copies, which are gone again.");
    }
  }
  const QvrRun nothing = RunQvrHere({"preview", "contract-age", ros, "--age", "cancel", "--contract", "cancel"});
  EXPECT_EQ(nothing.status, 0) << nothing.err;
  EXPECT_TRUE(Has(nothing, "No file would change.")) << nothing.out;
  EXPECT_TRUE(temporary.Left().empty());
}

// The second rewrite fails after the first has been made: the preview shows the first on the
// copy, names the original in the failure, and the league stays as it was.
TEST_F(PreviewFixture, ACommandThatFailsHalfwayLeavesTheLeagueAndNoCopies) {
  TemporaryFolderHere temporary;
  int renames = 0;
  QvrRun run;
  {
    SeamGuard guard([&](os::Call step, const std::string&) { return step == os::Call::Rename && ++renames == 2 ? test::kDiskFull : 0; });
    run = RunQvrHere({"preview", "--full", "contract-age", ros, "--age", "up", "--contract", "down"});
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.LastErrorLine(), "Disk full.");
  EXPECT_NE(run.err.find("failed on " + ros), std::string::npos) << run.err;
  EXPECT_TRUE(Has(run, "  Age: 30 -> 31")) << run.out;
  EXPECT_FALSE(Has(run, "  Contract: 2 -> 1"));
  EXPECT_EQ(test::Snapshot(league.path()), before);
  EXPECT_TRUE(temporary.Left().empty());
}

TEST_F(PreviewFixture, TheStatusIsTheCommandsOwnAndRefusalsComeBeforeAnyCopy) {
  test::ScratchFolder elsewhere;
  TemporaryFolderHere temporary;
  std::vector<TRosPlayer> changed = test::ReadRecords<TRosPlayer>(ros);
  changed[3].Age = 40;
  test::WriteRecords(elsewhere / "league.ros", changed);
  const auto elsewhereBefore = test::Snapshot(elsewhere.path());
  const struct {
    std::vector<std::string> args;
    int status;
    std::string lastError;
    std::string line;  // a line standard output must hold
  } cases[] = {
      {{"preview", "zero-hits", league / "missing.ros"}, 1, "File not found.", ""},
      {{"preview", "zero-hits", league / "gone/league.ros"}, 1, "Invalid filename.", ""},
      {{"preview", "diff", ros, elsewhere / "league.ros", "--exit-code"}, 1, "", "  Age: 30 -> 40"},
      {{"preview", "diff", ros, elsewhere / "league.ros"}, 0, "", "  Age: 30 -> 40"},
      {{"preview", "contract-age", ros, "--age", "up"}, 2, "", ""},  // an open question, no terminal
      {{"preview", "contract-age", ros, "--age", "sideways", "--contract", "up"}, 2, "", ""},
      {{"preview"}, 2, "", ""},
      {{"preview", "frobnicate", ros}, 2, "", ""},
      {{"preview", "sample-league", league / "new"}, 2, "", ""},
      {{"preview", "preview", "zero-hits", ros}, 2, "", ""},
      // A site would be written into its folder, where the copies are not.
      {{"preview", "site", ros, league / "site"}, 2, "", ""},
      {{"preview", "run", league / "notes.txt"}, 2, "", ""},
  };
  for (const auto& c : cases) {
    const QvrRun run = RunQvrHere(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run.status, c.status) << run.err;
    if (!c.lastError.empty()) {
      EXPECT_EQ(run.LastErrorLine(), c.lastError);
    }
    if (!c.line.empty()) {
      EXPECT_TRUE(Has(run, c.line)) << run.out;
    }
    if (c.status == 2) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(test::Snapshot(league.path()), before);
    EXPECT_EQ(test::Snapshot(elsewhere.path()), elsewhereBefore);
    EXPECT_TRUE(temporary.Left().empty());
  }
}

// A script's line that writes a site is left out of its preview, said so; the others are shown.
TEST_F(PreviewFixture, AScriptsSiteIsLeftOutOfItsPreviewAndNotWritten) {
  test::ScratchFolder elsewhere;
  TemporaryFolderHere temporary;
  const std::string script = elsewhere / "year.qvr";
  const std::string lines = "zero-hits " + ros + "\nsite " + ros + " " + (league / "site") + "\n";
  test::WriteBytes(script, std::vector<char>(lines.begin(), lines.end()));
  const QvrRun run = RunQvrHere({"preview", "run", script});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run, "Left out of the preview, which writes no site: " + script + ":2: site " + ros + " " +
                           (league / "site")))
      << run.out;
  EXPECT_TRUE(Has(run, ros + ": 1 of 1 players changed (Hits) and 99 empty slots changed")) << run.out;
  EXPECT_EQ(test::Snapshot(league.path()), before);
  EXPECT_TRUE(temporary.Left().empty());
}

// Works on PreviewFolder directly and plays the command's part by writing into the folder of
// copies itself.
TEST_F(PreviewFixture, ListsTheFilesACommandWouldMakeWithTheirSizeAndFirstLines) {
  TemporaryFolderHere temporary;
  // This file is in the league but is never staged. It decides the wording of the report: a new
  // Awards.txt "would replace" it, while new.drs, which the league lacks, is one the command
  // "would create".
  test::WriteBytes(league / "Awards.txt", {'o', 'l', 'd'});
  // Kept outside the block so that the folder can be looked for after its object is gone.
  std::string folderPath;
  {
    PreviewFolder folder;
    folderPath = folder.path();
    const std::string copy = folder.Stage(ros);
    EXPECT_NE(copy, ros);
    EXPECT_EQ(folder.OriginalOf(copy), ros);
    EXPECT_EQ(test::ReadBytes(copy), test::ReadBytes(ros));
    const std::string copies = copy.substr(0, copy.find_last_of('/'));
    // What a command would write beside the roster: a text report and a database.
    const std::string text = "line 1\r\nline\x1B 2\r\n3\r\n4\r\n5\r\n6\r\n";
    // The text has six lines and 29 bytes. The report gives the full size but shows only the first
    // five lines, with the escape character spelled out as \x1B so that it cannot act on a
    // terminal.
    test::WriteBytes(copies + "/Awards.txt", std::vector<char>(text.begin(), text.end()));
    test::WriteRecords(copies + "/new.drs", std::vector{test::DrsRecord(test::Player("Ola Berg"))});
    // The new database was never staged, so its original name has to follow from the folder it
    // lies in.
    EXPECT_EQ(folder.OriginalOf(copies + "/new.drs"), league / "new.drs");

    CapturedOutput out;
    folder.Report(out.output);
    const std::vector<std::string> lines = LinesOf(out.text);
    const auto at = [&](const std::string& wanted) { return std::find(lines.begin(), lines.end(), wanted); };
    const auto awards = at("== Would replace " + league / "Awards.txt (" + std::to_string(text.size()) + " bytes)");
    // Has to be an ASSERT: the lines below count on from `awards` and would run past the end if
    // the heading were not found.
    ASSERT_NE(awards, lines.end()) << out.text;
    EXPECT_EQ(std::vector<std::string>(awards + 1, awards + 6),
              (std::vector<std::string>{"  line 1", "  line\\x1B 2", "  3", "  4", "  5"}));
    EXPECT_EQ(*(awards + 6), "== Would create " + league / "new.drs (88 bytes)");
    // The scratch path varies in length, so the expected line is cut to 96 columns in the same way
    // as the reported one.
    EXPECT_EQ(*(awards + 7), FitToWidth("  Database " + league / "new.drs: 1 record, 1 player, 0 marked used (*)", 96));
    EXPECT_EQ(lines.back(), "Nothing was written to the league: the command ran on copies, which are gone again.");
  }
  EXPECT_FALSE(std::filesystem::exists(folderPath));
  EXPECT_TRUE(temporary.Left().empty());
  EXPECT_EQ(test::ReadBytes(league / "Awards.txt"), (std::vector<char>{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace qvr::examine

namespace qvr::examine {
namespace {

// A stop asked for after the copies were made ends the report too, not only the copying: the
// comparison asks as it goes, and the copies go with the folder.
TEST_F(PreviewFixture, AStopAskedForDuringTheReportEndsItAndTheCopiesGo) {
  const TemporaryFolderHere temporary;
  bool stop = false;
  {
    PreviewFolder folder([&] { return stop; });
    const std::string copy = folder.Stage(ros);
    ZeroHits(copy, KeepNothing());
    stop = true;
    std::string written;
    Output out([&](std::string& lines) { written += lines; });
    EXPECT_THROW(folder.Report(out), PreviewStopped);
    EXPECT_EQ(written, "");
  }
  EXPECT_EQ(temporary.Left(), std::vector<std::string>{});
  EXPECT_EQ(test::Snapshot(league.path()), before);
}

// A comparison of many records asks whether to stop as it goes, and ends when told to.
TEST(Comparison, AsksWhetherToStopAsItGoesAndStopsWhenTold) {
  test::ScratchFolder dir;
  std::vector<TDrsPlayer> many;
  for (int i = 0; i < 100000; ++i) many.push_back(test::DrsRecord(test::Player("P" + std::to_string(i), 0, static_cast<uint8_t>(20 + i % 15))));
  test::WriteRecords(dir / "old.drs", many);
  // Turning the order round moves every record to another index, since their number is even: P0
  // goes from 0 to 99999. Comparing equal positions therefore finds no match.
  std::reverse(many.begin(), many.end());
  test::WriteRecords(dir / "new.drs", many);
  const LeagueFile before = ReadLeagueFile(dir / "old.drs", RecordKind::Database);
  const LeagueFile after = ReadLeagueFile(dir / "new.drs", RecordKind::Database);
  size_t asked = 0;
  // The comma expression counts the question and then answers false, so this comparison runs to
  // its end.
  EXPECT_NO_THROW(Compare(before, after, [&] { return ++asked, false; }));
  EXPECT_GT(asked, 2u);
  size_t left = 2;
  // Answers false twice and true on the third question, when `left` has reached 0. The count above
  // makes sure that there is a third question.
  EXPECT_THROW(Compare(before, after, [&] { return left-- == 0; }), Stopped);
}

}  // namespace
}  // namespace qvr::examine
