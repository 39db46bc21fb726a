// The league's journal as a commissioner meets it: changes kept, listed and taken back, a file
// changed behind the journal's back, the journal's bounds, a journal that cannot be written,
// and the record a person can read without the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/flow.h"
#include "app/history.h"
#include "data/content_hash.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/batch.h"
#include "data/paths.h"
#include "data/text_file.h"
#include "failures.h"
#include "fixtures.h"
#include "journal/journal.h"
#include "journal/recorder.h"
#include "journal/summary.h"
#include "journal/undo.h"
#include "ops/adjustments.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

namespace fs = std::filesystem;
using test::Qvr;
using test::QvrResult;
using Bytes = std::vector<char>;

class JournalFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSampleLeague(dir.path(), 3, 20, KeepNothing());
    ros = dir / "league.ros";
    drs = dir / "league.drs";
    original = test::ReadBytes(ros);
  }
  QvrResult Run(std::vector<std::string> args) {
    for (std::string& arg : args) {
      if (arg == "L") arg = dir.path();
    }
    return Qvr(args);
  }
  std::vector<std::string> OutLines(const QvrResult& run) {
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  journal::LeagueJournal Journal() const { return journal::LeagueJournal(dir.path()); }

  test::ScratchFolder dir;
  std::string ros, drs;
  Bytes original;
};

TEST_F(JournalFixture, TwoMistakesTakenBackAndTheLastUndoBroughtBack) {
  const std::vector<std::string> ageing{"contract-age", ros, "--age", "up", "--contract", "down"};
  QvrResult first = Qvr(ageing);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "");  // what it printed before the journal
  EXPECT_TRUE(first.err.starts_with("league.ros: ") && first.err.ends_with(" -- qvr undo takes it back\n")) << first.err;
  const Bytes once = test::ReadBytes(ros);
  ASSERT_EQ(Qvr(ageing).status, 0);

  const QvrResult undo = Run({"undo", ros});
  ASSERT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(test::ReadBytes(ros), once);
  EXPECT_TRUE(undo.err.ends_with(" -- qvr redo brings it back\n")) << undo.err;
  ASSERT_EQ(Run({"undo", "L"}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), original);

  const QvrResult history = Run({"history", ros});
  ASSERT_EQ(history.status, 0);
  const auto lines = OutLines(history);
  ASSERT_EQ(lines.size(), 4u) << history.out;
  EXPECT_TRUE(lines[0].starts_with("1  ") && lines[0].ends_with("[taken back by 4]")) << lines[0];
  EXPECT_NE(lines[0].find("qvr contract-age " + ros + " --age up --contract down  league.ros: "), std::string::npos);
  EXPECT_TRUE(lines[1].ends_with("[taken back by 3]")) << lines[1];
  EXPECT_NE(lines[2].find("undo of 2"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("undo of 1"), std::string::npos) << lines[3];

  ASSERT_EQ(Run({"redo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), once);
  // Nothing is left to redo once a change stands last, and nothing to undo once all are back.
  EXPECT_EQ(Run({"redo", ros}).status, 1);
  ASSERT_EQ(Run({"undo", ros}).status, 0);
  ASSERT_EQ(Run({"undo", ros}).status, 1);
  EXPECT_EQ(test::ReadBytes(ros), original);
}

TEST_F(JournalFixture, AnUndoOfAFileChangedSinceIsRefusedNamingItUnlessForced) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  Bytes changed = test::ReadBytes(ros);
  changed[100] ^= 1;  // the simulator wrote the roster in place
  test::WriteBytes(ros, changed);
  const auto entries = Journal().Entries().size();

  const QvrResult refused = Run({"undo", ros});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.LastErrorLine().find("league.ros is no longer what change 1"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.LastErrorLine().find("--force"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(ros), changed);
  EXPECT_EQ(Journal().Entries().size(), entries);

  const QvrResult forced = Run({"undo", ros, "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(test::ReadBytes(ros), original);
  // What the file held is kept by the undo, so a redo brings the simulator's bytes back.
  ASSERT_EQ(Run({"redo", ros, "--force"}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), changed);
}

TEST_F(JournalFixture, AnOutputMadeAnewIsRemovedByUndoAndAnEarlierOneComesBack) {
  ASSERT_EQ(Run({"ros-to-drs", ros}).status, 0);
  const std::string made = dir / "new.drs";
  const Bytes first = test::ReadBytes(made);
  ASSERT_EQ(Run({"undo", ros}).status, 0);
  EXPECT_FALSE(fs::exists(made));
  ASSERT_EQ(Run({"redo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(made), first);
  // Made again over an earlier file: the undo brings the earlier one back.
  test::WriteBytes(made, {'o', 'l', 'd'});
  ASSERT_EQ(Run({"ros-to-drs", ros}).status, 0);
  ASSERT_EQ(Run({"undo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(made), (Bytes{'o', 'l', 'd'}));
}

TEST_F(JournalFixture, UndoToTakesBackEveryLaterChangeInOneStep) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  const Bytes afterFirst = test::ReadBytes(ros);
  ASSERT_EQ(Run({"contract-age", ros, "--age", "up", "--contract", "cancel"}).status, 0);
  ASSERT_EQ(Run({"awards", ros}).status, 0);
  ASSERT_EQ(Run({"undo", ros, "--to", "1"}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), afterFirst);
  EXPECT_FALSE(fs::exists(dir / "Awards.txt"));
  const auto entries = Journal().Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.back().takesBack, (std::vector<int>{3, 2}));
  ASSERT_EQ(Run({"undo", ros, "--to", "0"}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), original);
}

TEST_F(JournalFixture, PreviewOfUndoTellsAndChangesNothing) {
  ASSERT_EQ(Run({"contract-age", ros, "--age", "up", "--contract", "cancel"}).status, 0);
  const Bytes aged = test::ReadBytes(ros);
  const QvrResult preview = Run({"preview", "undo", ros});
  ASSERT_EQ(preview.status, 0) << preview.err;
  EXPECT_TRUE(preview.out.starts_with("Preview: undo would take back change 1 (qvr contract-age ")) << preview.out;
  EXPECT_NE(preview.out.find("  Age: "), std::string::npos);
  EXPECT_EQ(test::ReadBytes(ros), aged);
  EXPECT_EQ(Journal().Entries().size(), 1u);
}

TEST_F(JournalFixture, HistoryShowsWhatAChangeDidRecordByRecord) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  ASSERT_EQ(Run({"contract-age", ros, "--age", "up", "--contract", "cancel"}).status, 0);
  // Change 1's result is the file that change 2 kept: it can still be shown.
  const QvrResult show = Run({"history", ros, "--show", "1"});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find("league.ros: "), std::string::npos);
  EXPECT_NE(show.out.find("  Hits: "), std::string::npos) << show.out;
  EXPECT_EQ(show.out.find("  Age: "), std::string::npos);
  EXPECT_EQ(Run({"history", ros, "--show", "9"}).status, 1);
  const QvrResult json = Run({"history", ros, "--json"});
  EXPECT_NE(json.out.find("\"xxh128\""), std::string::npos);
  EXPECT_NE(json.out.find("\"takenBack\": false"), std::string::npos);
}

TEST_F(JournalFixture, TheRecordCanBeCheckedAndUsedByHand) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  const journal::Entry entry = Journal().Entries().front();
  ASSERT_TRUE(entry.complete);
  ASSERT_EQ(entry.files.size(), 1u);
  const journal::FileChange& file = entry.files.front();
  EXPECT_EQ(file.name, "league.ros");
  EXPECT_EQ(file.after.hash, HashOfFile(ros));
  // The kept file is the earlier roster itself, and a second name of it: no copy was made.
  const std::string kept = JoinPath(entry.folder, file.before.kept);
  EXPECT_EQ(test::ReadBytes(kept), original);
  EXPECT_EQ(file.before.hash, HashOfFile(kept));
#ifndef _WIN32
  EXPECT_EQ(fs::hard_link_count(kept), 1u);  // the old file lives on under this name only
  // xxhsum, where it is installed, gives the same hash as the record.
  if (std::system("command -v xxhsum >/dev/null 2>&1") == 0) {
    const std::string out = dir / "hash.txt";
    ASSERT_EQ(std::system(("xxhsum -H2 '" + ros + "' > '" + out + "'").c_str()), 0);
    std::ifstream in(out);
    std::string hash;
    in >> hash;
    EXPECT_EQ(hash, file.after.hash);
  }
#endif
  EXPECT_TRUE(fs::exists(JoinPath(Journal().Folder(), "README.txt")));
}

TEST_F(JournalFixture, TheBoundKeepsTheLastChangesAndDropsTheOldestFirst) {
  for (int i = 0; i < 60; ++i) {
    ASSERT_EQ(Run({"contract-age", ros, "--age", i % 2 ? "down" : "up", "--contract", "cancel"}).status, 0);
  }
  auto entries = Journal().Entries();
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries.front().number, 11);
  EXPECT_EQ(entries.back().number, 60);

  // A bound in bytes: two rosters' worth keeps the two newest changes.
  const uint64_t size = fs::file_size(ros);
  test::WriteBytes(JoinPath(MemoryFolderOf(dir.path()), "settings.json"),
                   [&] {
                     const std::string text = "{\"keepBytes\": " + std::to_string(2 * size) + "}";
                     return Bytes(text.begin(), text.end());
                   }());
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  entries = Journal().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.front().number, 60);
  EXPECT_EQ(entries.back().number, 61);

  // Settings that cannot be read stop the command before it changes anything.
  test::WriteBytes(JoinPath(MemoryFolderOf(dir.path()), "settings.json"), {'{', 'x'});
  const Bytes before = test::ReadBytes(ros);
  const QvrResult refused = Run({"contract-age", ros, "--age", "up", "--contract", "cancel"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("--no-journal"), std::string::npos) << refused.err;
  EXPECT_EQ(test::ReadBytes(ros), before);
}

TEST_F(JournalFixture, AJournalThatCannotBeWrittenStopsTheChangeBeforeItIsMade) {
  // A full disk where the journal's record is written: the roster keeps its bytes.
  const test::SeamGuard full([](os::Call call, const std::string& path) {
    return call == os::Call::Write && path.find(kMemoryFolderName) != std::string::npos ? test::kDiskFull : 0;
  });
  const QvrResult run = Run({"zero-hits", ros});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.LastErrorLine(), "Disk full.");
  EXPECT_NE(run.err.find("journal in " + JoinPath(MemoryFolderOf(dir.path()), "changes") + " cannot be written"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("--no-journal"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(ros), original);
  EXPECT_TRUE(Journal().Entries().empty());
  // Without the journal the same command goes through, and keeps nothing.
  const QvrResult without = Run({"--no-journal", "zero-hits", ros});
  EXPECT_EQ(without.status, 0) << without.err;
  EXPECT_NE(test::ReadBytes(ros), original);
  EXPECT_TRUE(Journal().Entries().empty());
  EXPECT_TRUE(without.err.starts_with("league.ros: ") && !without.err.ends_with("takes it back\n")) << without.err;
}

TEST_F(JournalFixture, WhereNoSecondNameCanBeMadeTheEarlierFileIsCopied) {
  const test::SeamGuard noLinks(test::FailEvery(os::Call::Link, EPERM));  // as on FAT
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  const journal::Entry entry = Journal().Entries().front();
  EXPECT_EQ(test::ReadBytes(JoinPath(entry.folder, entry.files.front().before.kept)), original);
  ASSERT_EQ(Run({"undo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), original);
}

TEST_F(JournalFixture, QuietSaysNothingAndAReadOnlyCommandKeepsNothing) {
  const QvrResult quiet = Run({"zero-hits", ros, "--quiet"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"show", ros}, {"diff", ros, ros}, {"history", ros}, {"preview", "contract-age", ros, "--age", "up",
                                                                  "--contract", "up"}}) {
    EXPECT_EQ(Run(args).status, 0) << args[0];
  }
  EXPECT_EQ(Journal().Entries().size(), 1u);
}

// A change keeps what its work puts in place through the keeper it is handed, and nothing that
// is committed as no change's while it is made, even a file of its plan.
TEST_F(JournalFixture, AChangeKeepsWhatItsKeeperPutsInPlaceAndNothingElse) {
  const std::string aside = dir / "aside.txt";
  test::WriteBytes(aside, {'o', 'l', 'd'});
  test::ScriptedDialogs dialogs;
  Session session;
  session.doing = "hits cleared by hand";
  const Outcome outcome = RunWork(session, dialogs, {.rewrites = {ros}, .creates = {aside}}, [&](FileKeeper& keeper) {
    ZeroHits(ros, keeper);
    TextFile text(aside);
    text.Write("new");
    text.Commit(KeepNothing());
  });
  ASSERT_EQ(outcome, Outcome::Done) << testing::PrintToString(dialogs.errors);
  ASSERT_NE(test::ReadBytes(ros), original);
  EXPECT_EQ(test::ReadBytes(aside), (Bytes{'n', 'e', 'w'}));

  const std::vector<journal::Entry> entries = Journal().Entries();
  ASSERT_EQ(entries.size(), 1u);
  const journal::Entry& entry = entries.front();
  EXPECT_TRUE(entry.complete);
  EXPECT_EQ(entry.command, "hits cleared by hand");
  ASSERT_EQ(entry.files.size(), 1u);
  EXPECT_EQ(entry.files.front().name, "league.ros");
  EXPECT_EQ(test::ReadBytes(JoinPath(entry.folder, entry.files.front().before.kept)), original);
  EXPECT_EQ(entry.files.front().after.hash, HashOfFile(ros));
  // The text file's earlier bytes are kept nowhere: the entry holds its record and the roster.
  std::vector<std::string> held;
  for (const auto& file : fs::directory_iterator(entry.folder)) held.push_back(file.path().filename().string());
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<std::string>{journal::kRecordName, "league.ros"}));
  ASSERT_EQ(session.changes.size(), 1u);
  EXPECT_EQ(session.changes.front().entry, entry.number);

  // The change is taken back whole, and the text file stays as the work left it.
  ASSERT_EQ(Run({"undo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), original);
  EXPECT_EQ(test::ReadBytes(aside), (Bytes{'n', 'e', 'w'}));
}

// A rewrite whose every record comes out as it was leaves the file as it is, not even written
// again, and no change is kept for it: the second zero-hits, or a cap above every skill.
TEST_F(JournalFixture, ARewriteThatChangesNothingLeavesTheFileUntouched) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  const Bytes cleared = test::ReadBytes(ros);
  // Long ago, so that a file written again now could not have the same time.
  fs::last_write_time(ros, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  // As the file system holds it, to the precision it keeps.
  const auto longAgo = fs::last_write_time(ros);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"zero-hits", ros}, {"skills", ros, "fix", "--skill", "scoring", "--max", "99"}}) {
    const QvrResult run = Run(args);
    EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
    EXPECT_EQ(test::ReadBytes(ros), cleared) << args[0];
    EXPECT_EQ(fs::last_write_time(ros), longAgo) << args[0] << " wrote the roster again";
  }
  EXPECT_EQ(Journal().Entries().size(), 1u);
  std::vector<std::string> names;
  for (const auto& file : fs::directory_iterator(dir.path())) names.push_back(file.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".qvrstuff", "league.drs", "league.ros", "league.tms"}))
      << "no temporary is left";
}

// What a command killed on its way leaves: an entry whose record was written ahead, naming each
// file before it was put in place. It is shown as interrupted and taken back as any other, and
// one that never named a file stands in the way of nothing.
TEST_F(JournalFixture, AnInterruptedChangeIsShownAsSuchAndTakenBackLikeAnyOther) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  const Bytes cleared = test::ReadBytes(ros);
  // Killed after it kept the roster, before its record named it.
  const std::string unnamed = JoinPath(Journal().Folder(), journal::EntryFolderName(2));
  os::CreateFolders(unnamed);
  test::WriteBytes(JoinPath(unnamed, "league.ros"), cleared);
  // Killed after it put a new roster and a new report in place, before it said what they became.
  const std::string named = JoinPath(Journal().Folder(), journal::EntryFolderName(3));
  os::CreateFolders(named);
  test::WriteBytes(JoinPath(named, "league.ros"), cleared);
  journal::Entry ahead{.number = 3, .time = "2027-01-02T10:20:30Z", .command = "qvr contract-age"};
  ahead.files.push_back({"league.ros", {}, {true, cleared.size(), HashOfFile(ros), "league.ros"}, {}, false});
  ahead.files.push_back({"bt.txt", {}, {}, {}, false});
  test::WriteBytes(JoinPath(named, journal::kRecordName), [&] {
    const std::string text = journal::EntryText(ahead);
    return Bytes(text.begin(), text.end());
  }());
  Bytes aged = cleared;
  aged[30] = static_cast<char>(aged[30] + 1);
  test::WriteBytes(ros, aged);
  test::WriteBytes(dir / "bt.txt", {'b', 't'});

  auto lines = OutLines(Run({"history", ros}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[1].ends_with("[interrupted]")) << lines[1];
  EXPECT_TRUE(lines[2].ends_with("[interrupted]")) << lines[2];
  // The interrupted change goes first, whole: the roster it had replaced comes back and the
  // report it had made goes.
  const QvrResult undo = Run({"undo", ros});
  ASSERT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(test::ReadBytes(ros), cleared);
  EXPECT_FALSE(fs::exists(dir / "bt.txt"));
  lines = OutLines(Run({"history", ros}));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[2].ends_with("[interrupted, taken back by 4]")) << lines[2];
  // Then the change before it, past the entry that named nothing.
  ASSERT_EQ(Run({"undo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), original);
  ASSERT_EQ(Run({"redo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), cleared);
}

// The hash of the kept roster, taken from the bytes the rewrite read, is the kept file's: with
// bytes after the last whole record too, and for a rewrite that moves no player and one that
// does nothing to some players.
TEST_F(JournalFixture, TheKeptFilesHashIsTheKeptFilesWhateverItsTail) {
  for (const std::string& tail : std::vector<std::string>{"", "x", std::string(100, '\x7f')}) {
    SCOPED_TRACE(tail.size());
    Bytes bytes = original;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    test::WriteBytes(ros, bytes);
    ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
    const journal::Entry entry = Journal().Entries().back();
    ASSERT_EQ(entry.files.size(), 1u);
    EXPECT_EQ(entry.files.front().before.hash, HashOfFile(JoinPath(entry.folder, entry.files.front().before.kept)));
    EXPECT_EQ(entry.files.front().before.hash, HashOf(std::string_view(bytes.data(), bytes.size())));
  }
}

// A kept file is put back only when it holds what the record says was kept, forced or not.
TEST_F(JournalFixture, AKeptFileThatIsNotWhatWasKeptIsNotPutBack) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  const Bytes cleared = test::ReadBytes(ros);
  const journal::Entry entry = Journal().Entries().back();
  ASSERT_FALSE(entry.files.front().before.hash.empty());
  Bytes other = original;
  other[40] = static_cast<char>(other[40] ^ 1);
  test::WriteBytes(JoinPath(entry.folder, entry.files.front().before.kept), other);
  for (const auto& args : std::vector<std::vector<std::string>>{{"undo", ros}, {"undo", ros, "--force"}}) {
    const QvrResult run = Run(args);
    EXPECT_EQ(run.status, 1) << args.size();
    EXPECT_NE(run.err.find("is not the file the journal kept as league.ros"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(ros), cleared);
  }
}

// A script run is one change as history shows it and as undo takes it back; a line alone is
// taken back only where no later line changed its files.
TEST_F(JournalFixture, AScriptRunIsTakenBackAsOneAndALineAloneWhereNothingLaterDependsOnIt) {
  const std::string script = dir / "year.qvr";
  const std::string text = "zero-hits " + ros + "\ncontract-age " + ros + " --age up --contract down\nros-to-drs " + ros + "\n";
  test::WriteBytes(script, Bytes(text.begin(), text.end()));
  ASSERT_EQ(Run({"run", script}).status, 0);
  const Bytes year = test::ReadBytes(ros);
  const auto lines = OutLines(Run({"history", ros}));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("run of qvr run " + script + ": ")) << lines[0];
  EXPECT_TRUE(lines[3].starts_with("  3  ") && lines[3].ends_with("(line 3)")) << lines[3];
  const auto refused = Run({"undo", ros, "--only", "1"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("change 2 (qvr contract-age"), std::string::npos) << refused.err;
  ASSERT_EQ(Run({"undo", ros, "--only", "3"}).status, 0);
  EXPECT_FALSE(fs::exists(dir / "new.drs"));
  EXPECT_EQ(test::ReadBytes(ros), year);
  // The rest of the run at once, and back again.
  ASSERT_EQ(Run({"undo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), original);
  ASSERT_EQ(Run({"redo", ros}).status, 0);
  EXPECT_EQ(test::ReadBytes(ros), year);
  EXPECT_FALSE(fs::exists(dir / "new.drs"));
}

// The windows list a script run's changes under a heading that names the run, newest first,
// each with its line of the script, as qvr's history groups them.
TEST_F(JournalFixture, TheWindowsListAScriptRunUnderItsHeading) {
  const std::string script = dir / "year.qvr";
  const std::string text = "zero-hits " + ros + "\ncontract-age " + ros + " --age up --contract down\n";
  test::WriteBytes(script, Bytes(text.begin(), text.end()));
  ASSERT_EQ(Run({"run", script}).status, 0);
  ASSERT_EQ(Run({"ros-to-drs", ros}).status, 0);
  std::vector<HistoryRow> rows = HistoryOf(dir.path());
  std::reverse(rows.begin(), rows.end());
  const std::vector<HistoryListRow> listed = HistoryListRows(rows, dir.path());
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].number, 3);
  EXPECT_FALSE(listed[0].inRun);
  EXPECT_EQ(listed[0].change, "qvr ros-to-drs league.ros") << "a file of the league shown by its name";
  EXPECT_EQ(listed[0].command, "qvr ros-to-drs " + ros);
  EXPECT_EQ(listed[1].number, 0);
  EXPECT_EQ(listed[1].change, "qvr run " + script + ": its changes are taken back as one");
  EXPECT_EQ(listed[2].number, 2);
  EXPECT_TRUE(listed[2].inRun);
  EXPECT_TRUE(listed[2].change.ends_with(" (line 2 of qvr run " + script + ")")) << listed[2].change;
  EXPECT_EQ(listed[3].number, 1);
  EXPECT_TRUE(listed[3].change.starts_with("qvr zero-hits league.ros (line 1 of ")) << listed[3].change;
}

// A row's time as the computer's clock shows it, across the end of a day and a year too; a
// time that is not one stays as it is.
TEST(HistoryTimes, AreShownInTheLocalTime) {
  const char* before = std::getenv("TZ");
  const std::optional<std::string> kept = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  const auto zone = [](const char* tz) {
#ifdef _WIN32
    _putenv_s("TZ", tz != nullptr ? tz : "");
    _tzset();
#else
    if (tz != nullptr) {
      setenv("TZ", tz, 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
#endif
  };
  const struct {
    const char* zone;
    const char* utc;
    const char* local;
  } cases[] = {
      {"XYZ-2", "2027-01-02 10:20:30", "2027-01-02 12:20:30"},
      {"XYZ-2", "2027-12-31 23:30:00", "2028-01-01 01:30:00"},
      {"XYZ+5", "2028-03-01 02:00:00", "2028-02-29 21:00:00"},
      {"XYZ-2", "2027-01-02T10:20:30Z", "2027-01-02T10:20:30Z"},
      {"XYZ-2", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.utc);
    zone(c.zone);
    EXPECT_EQ(LocalTime(c.utc), c.local);
  }
  zone(kept ? kept->c_str() : nullptr);
}

// A bound of bytes that drops changes the bound of changes would keep says which.
TEST_F(JournalFixture, ABoundOfBytesSaysWhichChangesItDropped) {
  ASSERT_EQ(Run({"zero-hits", ros}).status, 0);
  const std::string settings = JoinPath(MemoryFolderOf(dir.path()), journal::kSettingsName);
  const std::string bound = "{\"keepBytes\": " + std::to_string(original.size() + original.size() / 2) + "}";
  test::WriteBytes(settings, Bytes(bound.begin(), bound.end()));
  const QvrResult run = Run({"contract-age", ros, "--age", "up", "--contract", "down"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("\njournal: change 1 can no longer be taken back: the journal keeps at most"), std::string::npos)
      << run.err;
  EXPECT_EQ(Journal().Entries().size(), 1u);
  // Within the bound, nothing is said.
  const std::string wide = "{\"keepBytes\": " + std::to_string(original.size() * 10) + "}";
  test::WriteBytes(settings, Bytes(wide.begin(), wide.end()));
  EXPECT_EQ(Run({"contract-age", ros, "--age", "up", "--contract", "down"}).err.find("journal: "), std::string::npos);
}

// A league named in capitals and asked for in small letters keeps its names through a change
// and its undo, where the system ignores case as where it finds the other case itself.
TEST_F(JournalFixture, AFileAskedForInAnotherCaseKeepsTheNameItHad) {
  fs::rename(ros, dir / "LEAGUE.ROS");
  fs::rename(dir / "league.tms", dir / "LEAGUE.TMS");
  const auto names = [&] {
    std::vector<std::string> held;
    for (const auto& file : fs::directory_iterator(dir.path()))
      if (file.is_regular_file()) held.push_back(file.path().filename().string());
    std::sort(held.begin(), held.end());
    return held;
  };
  const std::vector<std::string> before = names();
  for (const auto& args : std::vector<std::vector<std::string>>{{"zero-hits", ros}, {"undo", "L"}}) {
    const std::string& command = args[0];
    const QvrResult run = Run(args);
    ASSERT_EQ(run.status, 0) << command << ": " << run.err;
    EXPECT_EQ(names(), before) << command;
  }
  EXPECT_EQ(test::ReadBytes(dir / "LEAGUE.ROS"), original);
}

TEST(ChangeSummary, SaysWhatBecameOfThePlayersAndTheBytes) {
  test::ScratchFolder dir;
  const auto state = [&](const std::string& name) {
    const std::string path = dir / name;
    journal::FileState file;
    if (!fs::exists(path)) return file;
    file.present = true;
    file.size = fs::file_size(path);
    file.hash = HashOfFile(path);
    return file;
  };
  const auto summary = [&](const std::string& name, const std::string& before, const std::string& after) {
    return journal::Summarize(name, state(before), dir / before, state(after), dir / after).text;
  };
  TRosPlayer a = test::Player("Anna"), b = test::Player("Bert"), older = a;
  older.Age = static_cast<uint8_t>(older.Age + 1);
  older.Contract = static_cast<uint8_t>(older.Contract + 1);
  test::WriteRecords(dir / "old.ros", std::vector{a, b, test::EmptySlot()});
  test::WriteRecords(dir / "aged.ros", std::vector{older, b, test::EmptySlot()});
  EXPECT_EQ(summary("league.ros", "old.ros", "aged.ros"), "1 of 2 players changed (Age, Contract)");
  EXPECT_EQ(summary("league.ros", "old.ros", "old.ros"), "no player changed");
  EXPECT_EQ(summary("league.ros", "missing.ros", "old.ros"), "new, 2 players");

  // A database loses players from anywhere and its empty records; the rest keep their order.
  TRosPlayer c = test::Player("Cleo");
  test::WriteRecords(dir / "old.drs", std::vector{test::DrsRecord(a, 1), test::DrsRecord(test::EmptySlot()),
                                                 test::DrsRecord(b), test::DrsRecord(c)});
  TDrsPlayer paid = test::DrsRecord(c);
  paid.Player.Salary = static_cast<uint16_t>(paid.Player.Salary + 5);
  test::WriteRecords(dir / "used.drs", std::vector{test::DrsRecord(b), paid});
  EXPECT_EQ(summary("league.drs", "old.drs", "used.drs"),
            "1 of 3 players changed (Salary), 1 removed and 1 empty record removed");
  test::WriteRecords(dir / "merged.drs", std::vector{test::DrsRecord(a, 1), test::DrsRecord(test::EmptySlot()),
                                                    test::DrsRecord(b), test::DrsRecord(c), test::DrsRecord(older)});
  EXPECT_EQ(summary("league.drs", "old.drs", "merged.drs"), "1 player added");

  // Any other file by its size, or its bytes where the size is the same.
  test::WriteBytes(dir / "a.txt", {'a', 'b'});
  test::WriteBytes(dir / "b.txt", {'a', 'c'});
  test::WriteBytes(dir / "c.txt", {'a'});
  EXPECT_EQ(summary("Awards.txt", "missing", "a.txt"), "new, 2 bytes");
  EXPECT_EQ(summary("Awards.txt", "a.txt", "c.txt"), "rewritten, 2 -> 1 byte");
  EXPECT_EQ(summary("Awards.txt", "a.txt", "b.txt"), "rewritten, 2 -> 2 bytes");
  EXPECT_EQ(summary("Awards.txt", "a.txt", "a.txt"), "rewritten with the same bytes");
  EXPECT_EQ(summary("Awards.txt", "a.txt", "missing"), "removed");
}

// The change line of a rewrite is counted from the records it wrote; whatever the edit did, it
// says what reading the earlier and the new file says, once rewrite or twice.
TEST(ChangeSummary, ARewriteCountedAsItGoesSaysWhatTheFilesSay) {
  test::ScratchFolder dir;
  const std::string ros = dir / "league.ros";
  const std::string before = dir / "before.ros";
  TRosPlayer empty = test::EmptySlot();
  const std::vector<TRosPlayer> players{test::Player("Anna"), test::Player("Bert"), empty, test::Player("Cleo"), empty};
  using Edit = std::function<void(TRosPlayer&)>;
  const auto older = [](TRosPlayer& p) {
    if (!IsEmpty(p)) p.Age = static_cast<uint8_t>(p.Age + 1);
  };
  const struct {
    const char* what;
    std::vector<Edit> passes;
    std::string said;
  } cases[] = {
      {"nothing changed", {[](TRosPlayer&) {}}, "no player changed"},
      {"every player older", {older}, "3 of 3 players changed (Age)"},
      {"older, then paid more", {older, [](TRosPlayer& p) { if (!IsEmpty(p)) p.Contract = 9; }},
       "3 of 3 players changed (Age, Contract)"},
      {"an empty slot's bytes", {[](TRosPlayer& p) { if (IsEmpty(p)) p.Hits = 7; }}, "2 empty slots changed"},
      {"a player gone from his slot", {[](TRosPlayer& p) { if (p.Name[0] == 'B') p = test::EmptySlot(); }},
       "1 of 3 players removed"},
      {"a player in an empty slot", {[](TRosPlayer& p) { if (IsEmpty(p)) p = test::Player("Dora"); }},
       "2 players added"},
      {"a player's name", {[](TRosPlayer& p) { if (p.Name[0] == 'A') p.Name[0] = 'E'; }}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteRecords(ros, players);
    test::WriteRecords(before, players);
    journal::ChangeRecorder recorder(std::nullopt, journal::EntryKind::Change, c.what);
    for (const Edit& edit : c.passes) EditAllRecords<TRosPlayer>(ros, recorder, edit);
    const std::vector<journal::FileChange> changes = recorder.Finish(journal::ChangeRecorder::Ending::Whole);
    journal::FileState was{true, fs::file_size(before), HashOfFile(before), {}};
    journal::FileState is{true, fs::file_size(ros), HashOfFile(ros), {}};
    const journal::Summary read = journal::Summarize("league.ros", was, before, is, ros);
    if (!c.said.empty()) {
      EXPECT_EQ(read.text, c.said);
    }
    if (read.same) {
      EXPECT_TRUE(changes.empty());
      continue;
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.front().summary, read.text);
  }
}

}  // namespace
}  // namespace qvr
