// Ordinary mistakes and ordinary bad luck never damage a league: a file of the wrong kind, a
// merge of a file with itself or an output over an input is refused before anything is read;
// the bytes after the last whole record survive every rewrite; what is no regular file is never
// read or waited on; a second command on the same league waits or fails at once; temporary
// files of a killed command are cleared away; running out of memory says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <thread>

#include "app/flow.h"
#include "cli/command_line.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "failures.h"
#include "fixtures.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

namespace fs = std::filesystem;
using test::Qvr;
using test::QvrResult;
using test::ScratchFolder;
using Args = std::vector<std::string>;

// Every file of a folder, with its bytes, so that "nothing changed" covers names as well.
std::map<std::string, std::vector<char>> Snapshot(const std::string& folder) {
  // Keyed by name, so two snapshots compare equal whatever order the folder is listed in. Links to
  // regular files count with their target's bytes; pipes are left out, as reading one could block.
  std::map<std::string, std::vector<char>> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = test::ReadBytes(entry.path().string());
  }
  return files;
}

class LeagueSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    ::alarm(60);  // anything that waits for ever ends the test program instead
    WriteSampleLeague(dir.path(), 2, 60, KeepNothing());
  }
  void TearDown() override { ::alarm(0); }

  std::string L(const std::string& name) const { return dir / name; }
  // `args` with "L/" standing for the league's folder.
  Args In(Args args) const {
    for (std::string& arg : args) {
      if (arg.starts_with("L/")) arg = dir / arg.substr(2);
    }
    return args;
  }
  std::string Sentence(std::string text) const {
    // The search goes on after what was put in: a folder whose name ends in "L" holds "L/" too.
    for (size_t at = 0; (at = text.find("L/", at)) != std::string::npos; at += dir.path().size() + 1)
      text.replace(at, 2, dir.path() + "/");
    return text;
  }

  ScratchFolder dir;
};

// --- Files of the wrong kind, one file twice, an output over an input ----------------------

TEST_F(LeagueSafety, ACommandRefusesAFileItWouldUseWronglyBeforeReadingAnything) {
  // Rosters under the names of outputs: ros-csv on league.* writes league.csv, stats-csv for 2002
  // writes 2002.skv, and develop writes a RERATES roster. The team file gives that RERATES league
  // its second file.
  fs::copy_file(L("league.ros"), L("league.csv"));
  fs::copy_file(L("league.ros"), L("2002.skv"));
  fs::copy_file(L("league.ros"), L("RERATES.ROS"));
  fs::copy_file(L("league.tms"), L("RERATES.tms"));
  // Two more names for league.drs. Comparing paths as text would not show that they are the same
  // file, so the check has to look at the files themselves.
  fs::create_hard_link(L("league.drs"), L("hard.drs"));
  fs::create_symlink(L("league.drs"), L("link.drs"));
  fs::create_symlink("league.ros", L("new.drs"));  // an output name that leads to the roster
  const struct {
    Args args;
    const char* sentence;
  } cases[] = {
      {{"remove-used", "L/league.ros", "--confirm", "yes"},
       "L/league.ros is a roster; remove-used works on a player database (.drs)."},
      {{"zero-stats", "L/league.TMS", "--confirm", "yes"},
       "L/league.TMS is a team file; zero-stats works on a player database (.drs)."},
      {{"merge", "L/league.ros", "L/league.drs"}, "L/league.ros is a roster; merge works on a player database (.drs)."},
      {{"merge", "L/league.drs", "L/league.Ros"}, "L/league.Ros is a roster; merge works on a player database (.drs)."},
      {{"names-positions", "L/league.ros"}, "L/league.ros is a roster; names-positions works on a player database (.drs)."},
      {{"dump-overage", "L/league.drs"}, "L/league.drs is a player database; dump-overage works on a roster (.ros)."},
      {{"ros-to-drs", "L/league.DRS"}, "L/league.DRS is a player database; ros-to-drs works on a roster (.ros)."},
      {{"stats-csv", "L/league.drs", "--year", "2002"},
       "L/league.drs is a player database; stats-csv works on a roster (.ros)."},
      {{"xml", "L/league.tms"}, "L/league.tms is a team file; xml works on a roster (.ros)."},
      {{"develop", "L/league.drs", "--age", "no", "--contract", "no"},
       "L/league.drs is a player database; develop works on a roster (.ros)."},
      {{"merge", "L/league.drs", "L/league.drs"},
       "L/league.drs and L/league.drs are the same file; merge needs two different files."},
      {{"merge", "L/./league.drs", "L/league.drs"},
       "L/./league.drs and L/league.drs are the same file; merge needs two different files."},
      {{"merge", "L/hard.drs", "L/league.drs"},
       "L/hard.drs and L/league.drs are the same file; merge needs two different files."},
      {{"merge", "L/league.drs", "L/link.drs"},
       "L/league.drs and L/link.drs are the same file; merge needs two different files."},
      {{"ros-csv", "L/league.csv"}, "L/league.csv is a file that ros-csv reads; its output would replace it."},
      {{"stats-csv", "L/2002.skv", "--year", "2002"},
       "L/2002.skv is a file that stats-csv reads; its output would replace it."},
      {{"develop", "L/RERATES.ROS", "--age", "no", "--contract", "no"},
       "L/RERATES.ROS is a file that develop reads; its output would replace it."},
      {{"ros-to-drs", "L/league.ros"}, "L/new.drs is L/league.ros, a file that ros-to-drs reads; its output would replace it."},
      // The check of a preview is the command's own, made before any copy.
      {{"preview", "remove-used", "L/league.ros", "--confirm", "yes"},
       "L/league.ros is a roster; remove-used works on a player database (.drs)."},
  };
  // Taken once for all cases: as each refusal must leave the folder untouched, the same snapshot
  // serves for every row. The kind is judged by the extension in any case, so league.TMS,
  // league.Ros and league.DRS are refused though no file was made under those names.
  const auto before = Snapshot(dir.path());
  for (const auto& c : cases) {
    const QvrResult run = Qvr(In(c.args));
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The whole error output is compared, so a refusal is one sentence and nothing else.
    EXPECT_EQ(run.err, "qvr: " + Sentence(c.sentence) + "\n");
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
}

TEST_F(LeagueSafety, AScriptWithARefusedLineRunsNoneOfItsLines) {
  const auto before = Snapshot(dir.path());
  // The first line is a good one and would change league.ros by itself. That the roster stays as
  // it was shows that all lines are checked before the first one runs.
  std::ofstream(L("season.qvr")) << "zero-hits " << L("league.ros") << "\nremove-used " << L("league.ros")
                                 << " --confirm yes\n";
  const QvrResult run = Qvr({"run", L("season.qvr")});
  EXPECT_EQ(run.status, 2);
  // The message names the script and the number of the refused line, here 2.
  EXPECT_EQ(run.err, "qvr: " + L("season.qvr") + ":2: " +
                         Sentence("L/league.ros is a roster; remove-used works on a player database (.drs).\n"));
  // The snapshot was taken before the script existed, so the script has to go before the folders
  // are compared.
  fs::remove(L("season.qvr"));
  EXPECT_EQ(Snapshot(dir.path()), before);
}

// The files of every line are checked from the lines' plans before the first one runs: a line
// that would fail on its files is named, with the failure's own words, and nothing runs. The
// three lines before it would each change or make a file.
TEST_F(LeagueSafety, AScriptLineThatWouldFailOnItsFilesIsNamedAndNothingRuns) {
  fs::create_directory(L("R"));
  fs::copy_file(L("league.ros"), L("R/league.ros"));
  fs::copy_file(L("league.tms"), L("R/league.tms"));
  fs::copy_file(L("league.ros"), L("lone.ros"));  // no team file beside it
  test::WriteBytes(L("plain"), {'x'});
  // NAME.xml fits, NAMEStats.xml does not.
  const std::string base = std::string(251, 'b');
  fs::copy_file(L("league.ros"), L(base + ".ros"));
  fs::copy_file(L("league.tms"), L(base + ".tms"));
  // The folder R takes no new file, as a folder that may not be written takes none; nothing
  // else is refused.
  const std::string refusing = L("R");
  const auto readOnlyR = [&](os::Call call, const std::string& path) {
    return call == os::Call::Open && FolderOfPath(path) == refusing && os::Examine(path).kind == os::Kind::Missing
               ? EACCES
               : 0;
  };
  const struct {
    const char* what;
    std::string lines;     // after the first three
    std::string refusals;  // what standard error says, whole
    bool readOnly = false;
  } cases[] = {
      {"a file named that is missing", "zero-hits L/missing.ros\n", "4: L/missing.ros: File not found.\n"},
      {"a file in a folder that is missing", "zero-hits L/gone/x.ros\n", "4: L/gone/x.ros: Invalid filename.\n"},
      {"the team file the command finds beside the roster", "awards L/lone.ros\n", "4: L/lone.tms: File not found.\n"},
      {"an output folder that takes no new file", "awards L/R/league.ros\n", "4: L/R/Awards.txt: File access denied.\n",
       true},
      {"a folder to make where a file is", "sample-league L/plain/sub\n", "4: L/plain/sub: Invalid filename.\n"},
      {"an output's name too long for its folder", "xml L/" + base + ".ros\n",
       "4: L/" + base + "Stats.xml: The file name is too long.\n"},
      {"every line that would fail, each named", "zero-hits L/missing.ros\nawards L/lone.ros\n",
       "4: L/missing.ros: File not found.\n5: L/lone.tms: File not found.\n"},
  };
  const std::string script = L("season.qvr");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(script) << Sentence("zero-hits L/league.ros\nawards L/league.ros\nros-to-drs L/league.ros\n" + c.lines);
    const auto before = Snapshot(dir.path());
    QvrResult run;
    {
      test::SeamGuard guard(c.readOnly ? os::FaultHook(readOnlyR) : os::FaultHook());
      run = Qvr({"run", script});
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::string said;
    std::istringstream lines(Sentence(c.refusals));
    for (std::string line; std::getline(lines, line);) said += "qvr: " + script + ":" + line + "\n";
    EXPECT_EQ(run.err, said);
    EXPECT_EQ(Snapshot(dir.path()), before);
    EXPECT_FALSE(fs::exists(L("Awards.txt")) || fs::exists(L("new.drs")));
  }
}

// A file that an earlier line makes, however the later line spells it, is there when the later
// line runs; so is a folder an earlier line makes, with the league written into it.
TEST_F(LeagueSafety, AScriptLineMayUseWhatAnEarlierLineMakes) {
  const std::string script = L("season.qvr");
  for (const std::string& lines :
       {std::string("ros-to-drs L/league.ros\nzero-stats L/new.drs --confirm yes\n"),
        std::string("sample-league L/more --teams 2\nawards L/./more/../more/league.ros\nzero-hits L/more/league.ros\n")}) {
    SCOPED_TRACE(lines);
    std::ofstream(script) << Sentence(lines);
    const QvrResult run = Qvr({"run", script});
    EXPECT_EQ(run.status, 0) << run.err;
  }
  EXPECT_TRUE(fs::exists(L("new.drs")));
  EXPECT_TRUE(fs::exists(L("more/Awards.txt")));
}

// What a line does to files that no plan tells is not guessed: a redo puts back a file the
// journal keeps, so a file missing before it is not held against the lines after it.
TEST_F(LeagueSafety, AfterALineThatNoPlanTellsAMissingFileIsLeftToTheRun) {
  ASSERT_EQ(Qvr({"ros-to-drs", L("league.ros")}).status, 0);
  ASSERT_EQ(Qvr({"undo", dir.path()}).status, 0);
  ASSERT_FALSE(fs::exists(L("new.drs")));
  const std::string script = L("season.qvr");
  std::ofstream(script) << "zero-stats " << L("new.drs") << " --confirm yes\n";
  EXPECT_EQ(Qvr({"run", script}).status, 2);
  std::ofstream(script) << "redo " << dir.path() << "\nzero-stats " << L("new.drs") << " --confirm yes\n";
  const QvrResult run = Qvr({"run", script});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(L("new.drs")));
}

// Where a command works on the league of FILE's base name, any extension will do; a name
// that is no league kind's goes on as it always did.
TEST_F(LeagueSafety, FilesOfTheBaseNameAndOtherExtensionsAreNotRefused) {
  fs::copy_file(L("league.drs"), L("pool.dat"));
  // Most of these are given another file than the one they work on: zero-hits gets the .drs but
  // changes the roster. They run one after the other on the same league, so each one starts from
  // what the last one left.
  const Args commands[] = {
      {"zero-hits", "L/league.drs"},
      {"rerate-drs", "L/league.ros", "--age", "no"},
      {"skills", "L/league.ros", "mod", "--by", "1"},
      {"retire", "L/league.drs"},
      {"awards", "L/league.tms"},
      {"remove-used", "L/pool.dat", "--confirm", "yes"},
  };
  for (const auto& args : commands) {
    const QvrResult run = Qvr(In(args));
    EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
  }
}

// --- The bytes after the last whole record ---------------------------------------------------

TEST_F(LeagueSafety, EveryRewriteKeepsTheBytesAfterTheLastWholeRecord) {
  // Five bytes, fewer than any record, so they cannot be taken for one more player.
  const std::string tail = "TAILX";
  for (const char* name : {"league.ros", "league.drs"}) {
    auto bytes = test::ReadBytes(L(name));
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    test::WriteBytes(L(name), bytes);
  }
  // Copied after the tail was added, so both files of the merge end in it. The result must still
  // have one tail, not two.
  fs::copy_file(L("league.drs"), L("from.drs"));
  // `rewritten` is the file that changes, which need not be the one named: skills is given
  // league.drs and rewrites league.ros.
  const struct {
    Args args;
    const char* rewritten;
  } cases[] = {
      {{"zero-hits", "L/league.ros"}, "league.ros"},
      {{"contract-age", "L/league.ros", "--age", "up", "--contract", "down"}, "league.ros"},
      {{"skills", "L/league.drs", "mod-all", "--by", "2"}, "league.ros"},
      {{"holdouts", "L/league.ros", "--unsuspend", "yes", "--condition", "yes"}, "league.ros"},
      {{"dump-overage", "L/league.ros", "--cutoff", "30"}, "league.ros"},
      {{"remove-used", "L/league.drs", "--confirm", "yes"}, "league.drs"},
      {{"merge", "L/from.drs", "L/league.drs"}, "league.drs"},
      {{"rerate-drs", "L/league.drs", "--age", "yes"}, "league.drs"},
      {{"zero-stats", "L/league.drs", "--confirm", "yes"}, "league.drs"},
  };
  for (const auto& c : cases) {
    // Read anew for each case, since the commands build on each other's results.
    const auto before = test::ReadBytes(L(c.rewritten));
    const QvrResult run = Qvr(In(c.args));
    ASSERT_EQ(run.status, 0) << c.args[0] << ": " << run.err;
    const auto after = test::ReadBytes(L(c.rewritten));
    const size_t record = std::string(c.rewritten).ends_with(".ros") ? 86 : 88;
    // Without a real change the tail would survive for free, so the file has to differ before the
    // tail counts.
    EXPECT_NE(after, before) << c.args[0];
    // Records may come and go, so only the rest is compared: n records of 86 bytes and the tail
    // leave 5.
    EXPECT_EQ(after.size() % record, tail.size()) << c.args[0];
    EXPECT_EQ(std::string(after.end() - static_cast<long>(tail.size()), after.end()), tail) << c.args[0];
  }
}

// --- What is no regular file ------------------------------------------------------------------

TEST_F(LeagueSafety, WhatIsNoRegularFileIsNeverReadNorWaitedOn) {
  // No one writes to these pipes, so simply opening one to read would wait until the alarm ends
  // the program. /dev/zero is the other trap: it can be read without end.
  ASSERT_EQ(::mkfifo(L("fifo.ros").c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo(L("fifo.qvr").c_str(), 0666), 0);
  fs::create_symlink("/dev/zero", L("zero.ros"));
  // A league file that is no regular file gives status 1, as work that failed. A script of that
  // sort gives 2, as nothing could be started.
  const struct {
    Args args;
    int status;
    const char* last;
  } cases[] = {
      {{"show", "L/fifo.ros"}, 1, "File access denied."},
      {{"diff", "L/league.ros", "L/fifo.ros"}, 1, "File access denied."},
      {{"show", "L/zero.ros"}, 1, "File access denied."},
      {{"preview", "zero-hits", "L/fifo.ros"}, 1, "File access denied."},
      {{"run", "L/fifo.qvr"}, 2, "qvr: cannot read the script L/fifo.qvr: it is not a file but a device, a pipe or the like"},
      {{"run", "/dev/zero"}, 2, "qvr: cannot read the script /dev/zero: it is not a file but a device, a pipe or the like"},
  };
  for (const auto& c : cases) {
    const QvrResult run = Qvr(In(c.args));
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args[1];
    // Only the last line is compared, since other lines may come before it.
    EXPECT_EQ(run.LastErrorLine(), Sentence(c.last)) << c.args[0] << " " << c.args[1];
  }
}

TEST_F(LeagueSafety, ScriptsAreReadInTheEncodingTheirMarkNamesOrRefused) {
  const std::string line = "zero-hits " + L("league.ros");
  // Good for plain ASCII only: each character gets a zero byte beside it, after it with the little
  // end first and before it otherwise. So 'z' becomes 7A 00 or 00 7A. The mark at the front tells
  // the two apart.
  const auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
  };
  // The UTF-32 mark FF FE 00 00 begins with the UTF-16 one, so UTF-32 has to be ruled out first.
  // Its strings are given their length because they contain zero bytes. In the last row, 3D D8 is
  // the first half of a surrogate pair whose second half does not follow.
  const struct {
    const char* what;
    std::string bytes;
    int status;
    const char* problem;
  } cases[] = {
      {"UTF-16, little end first", utf16(line + "\r\n", false), 0, ""},
      {"UTF-16, big end first", utf16(line + "\n", true), 0, ""},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + line + "\n", 0, ""},
      {"UTF-16 without a mark", utf16(line + "\n", false).substr(2), 2,
       "it looks like UTF-16 without a byte-order mark, which qvr cannot tell apart: save it as UTF-8"},
      {"UTF-32", std::string("\xFF\xFE\0\0", 4) + std::string("z\0\0\0", 4), 2,
       "it is saved as UTF-32, which qvr does not read: save it as UTF-8"},
      {"UTF-16 cut in the middle of a character", utf16(line, false) + "\x3D\xD8", 2,
       "it starts as UTF-16 but is not valid UTF-16"},
  };
  for (const auto& c : cases) {
    // The stream is closed at the end of this statement, so the script is complete before qvr
    // reads it. Each case replaces the script of the one before, and binary mode keeps the bytes
    // exactly as built.
    std::ofstream(L("s.qvr"), std::ios::binary) << c.bytes;
    const QvrResult run = Qvr({"run", L("s.qvr")});
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    if (c.status != 0) {
      EXPECT_EQ(run.LastErrorLine(), "qvr: cannot read the script " + L("s.qvr") + ": " + c.problem);
    }
  }
}

TEST_F(LeagueSafety, AScriptLargerThanAnyScriptIsRefused) {
  std::ofstream(L("huge.qvr")) << "";
  // One byte over the limit: 16 * 1048576 + 1 = 16777217. Growing an empty file saves writing all
  // that.
  fs::resize_file(L("huge.qvr"), (uint64_t{16} << 20) + 1);
  const QvrResult run = Qvr({"run", L("huge.qvr")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.LastErrorLine(),
            "qvr: cannot read the script " + L("huge.qvr") + ": it is larger than 16 MiB, far more than a script");
}

// --- One command at a time ------------------------------------------------------------------

TEST_F(LeagueSafety, ACommandWithoutWaitingFailsAtOnceWhileAnotherHoldsTheLeague) {
  // The lock lasts as long as `held` does, so the variable has to stay alive through all the runs
  // below.
  auto held = os::FolderLock::TryTake(dir.path());
  ASSERT_TRUE(held);
  const auto before = Snapshot(dir.path());
  // The option must work before the command, after it, and for a preview, which needs the league
  // to itself as well.
  for (const Args& args : {Args{"--no-wait", "zero-hits", "L/league.ros"}, Args{"zero-hits", "L/league.ros", "--no-wait"},
                           Args{"preview", "zero-hits", "L/league.ros", "--no-wait"}}) {
    const QvrResult run = Qvr(In(args));
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_EQ(run.LastErrorLine(), "Another command is working on this league.") << args[0];
    EXPECT_EQ(run.out, "") << args[0];
  }
  // A command that fails for want of the lock has not touched the folder.
  EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST_F(LeagueSafety, ACommandWaitsForAnotherOnTheSameLeagueAndSaysSoOnce) {
  auto held = os::FolderLock::TryTake(dir.path());
  ASSERT_TRUE(held);
  QvrResult run;
  std::thread second([&] { run = Qvr({"zero-hits", L("league.ros")}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const auto whileWaiting = test::ReadBytes(L("league.ros"));
  held.reset();
  second.join();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "qvr: Waiting for another command working on the league in " + dir.path() + " to end...\n" +
                         "league.ros: 49 of 52 players changed (Hits) -- qvr undo takes it back\n");
  EXPECT_NE(test::ReadBytes(L("league.ros")), whileWaiting);
  for (const auto& p : test::ReadRecords<TRosPlayer>(L("league.ros"))) EXPECT_EQ(int{p.Hits}, 0);
}

TEST_F(LeagueSafety, ACommandClearsAwayTheTemporaryFilesOfAKilledOneInItsLeague) {
  ScratchFolder elsewhere;
  for (const std::string& folder : {dir.path(), elsewhere.path()}) {
    // A temporary file is named ".qvr" and twelve more characters. The second name has thirteen,
    // so it belongs to someone else and must stay.
    test::WriteBytes(folder + "/.qvr0123456789ab", {'t'});
    test::WriteBytes(folder + "/.qvr0123456789abc", {'k'});  // not a name of ours
  }
  ASSERT_EQ(Qvr({"awards", L("league.ros")}).status, 0);
  EXPECT_FALSE(fs::exists(L(".qvr0123456789ab")));
  EXPECT_TRUE(fs::exists(L(".qvr0123456789abc")));
  EXPECT_TRUE(fs::exists(elsewhere / ".qvr0123456789ab"));  // another league's are its own business
}

// A file reached through a link in another folder is put in place in its target's folder:
// that folder is the one locked, and the only one whose leftover temporaries are cleared.
TEST_F(LeagueSafety, AFileReachedThroughALinkLocksTheFolderItIsWrittenIn) {
  ScratchFolder other;
  fs::create_symlink(L("league.ros"), other / "league.ros");
  // The same leftover in both folders, so that it shows which of the two is cleared.
  test::WriteBytes(dir / ".qvr0123456789ab", {'t'});
  test::WriteBytes(other / ".qvr0123456789ab", {'t'});
  {
    auto held = os::FolderLock::TryTake(dir.path());
    ASSERT_TRUE(held);
    // This snapshot includes the leftover, so the command that was turned away must not have
    // cleared it either: clearing needs the lock.
    const auto before = Snapshot(dir.path());
    const QvrResult run = Qvr({"zero-hits", other / "league.ros", "--no-wait"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.LastErrorLine(), "Another command is working on this league.");
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
  // The block above has ended and released the lock, so the same command now goes through.
  const QvrResult run = Qvr({"zero-hits", other / "league.ros", "--no-wait"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(L(".qvr0123456789ab")));
  EXPECT_TRUE(fs::exists(other / ".qvr0123456789ab"));
  // The link must still be a link: the new roster replaces the file it points to, not the link
  // itself.
  EXPECT_TRUE(fs::is_symlink(other / "league.ros"));
  for (const auto& p : test::ReadRecords<TRosPlayer>(L("league.ros"))) EXPECT_EQ(int{p.Hits}, 0);
}

// Two commands on one roster, one through a link from another folder: each waits for the
// other, so both changes are in the roster, as when they run one after the other.
TEST_F(LeagueSafety, TwoCommandsOnOneRosterThroughALinkKeepBothChanges) {
  ScratchFolder other;
  fs::create_symlink(L("league.ros"), other / "league.ros");
  fs::copy_file(L("league.tms"), other / "league.tms");
  ScratchFolder apart;
  WriteSampleLeague(apart.path(), 2, 60, KeepNothing());
  ASSERT_EQ(Qvr({"zero-hits", apart / "league.ros"}).status, 0);
  ASSERT_EQ(Qvr({"contract-age", apart / "league.ros", "--age", "up", "--contract", "cancel"}).status, 0);
  for (int round = 0; round < 5; ++round) {
    WriteSampleLeague(dir.path(), 2, 60, KeepNothing());
    QvrResult first, second;
    std::thread a([&] { first = Qvr({"zero-hits", other / "league.ros"}); });
    second = Qvr({"contract-age", L("league.ros"), "--age", "up", "--contract", "cancel"});
    a.join();
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(test::ReadBytes(L("league.ros")), test::ReadBytes(apart / "league.ros")) << "round " << round;
  }
}

// --- Names --------------------------------------------------------------------------------------

TEST_F(LeagueSafety, ANameTooLongIsSaidInWordsAndNoOutputIsWrittenBeforeAllNamesFit) {
  // With its extension the name has 304 characters, more than the 255 that common file systems
  // allow.
  const std::string tooLong = L(std::string(300, 'a') + ".ros");
  QvrResult run = Qvr({"zero-hits", tooLong});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.LastErrorLine(), "The file name is too long.");

  // NAME.xml fits, NAMEStats.xml does not: neither is written.
  const std::string base = std::string(251, 'b');
  // 251 letters and ".ros" make exactly 255, the longest name that fits, and ".xml" fits as well.
  // "Stats.xml" would make 260.
  fs::copy_file(L("league.ros"), L(base + ".ros"));
  fs::copy_file(L("league.tms"), L(base + ".tms"));
  const auto before = Snapshot(dir.path());
  run = Qvr({"xml", L(base + ".ros")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.LastErrorLine(), "The file name is too long.");
  EXPECT_EQ(run.out, "");
  // The first output's name was good, yet it must not be there: all names are checked before any
  // is written.
  EXPECT_EQ(Snapshot(dir.path()), before);
}

// A league copied from a system that ignores case keeps its capital names; the files of the
// base name are found in the one case the folder has them.
TEST_F(LeagueSafety, LeagueFilesOfTheBaseNameAreFoundInAnotherCaseWhenOnlyThatIsThere) {
  ScratchFolder upper;
  for (const char* ext : {"ros", "tms", "drs"}) {
    std::string name = std::string("LEAGUE.") + ext;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    fs::copy_file(L(std::string("league.") + ext), upper / name);
  }
  const Args commands[] = {
      {"awards", "F.ROS"},
      {"zero-hits", "F.ROS"},
      {"contract-age", "F.ros", "--age", "up", "--contract", "cancel"},
      {"skills", "F.DRS", "mod", "--by", "2"},
      {"rerate-drs", "F.drs", "--age", "yes"},
  };
  for (const Args& command : commands) {
    Args lower = command, capital = command;
    lower[1] = L("league" + command[1].substr(1));
    capital[1] = upper / ("LEAGUE" + command[1].substr(1));
    const QvrResult expected = Qvr(lower);
    const QvrResult run = Qvr(capital);
    EXPECT_EQ(run.status, 0) << command[0] << ": " << run.err;
    EXPECT_EQ(expected.status, 0) << command[0] << ": " << expected.err;
  }
  EXPECT_EQ(test::ReadBytes(upper / "LEAGUE.ROS"), test::ReadBytes(L("league.ros")));
  EXPECT_EQ(test::ReadBytes(upper / "LEAGUE.DRS"), test::ReadBytes(L("league.drs")));
  EXPECT_EQ(test::ReadBytes(upper / "Awards.txt"), test::ReadBytes(L("Awards.txt")));
  for (const auto& entry : fs::directory_iterator(upper.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "Awards.txt" || name.starts_with("LEAGUE.") || name == ".qvrstuff") << name;
  }

  // Two names in other cases: which one was meant is not guessed.
  fs::copy_file(upper / "LEAGUE.TMS", upper / "League.Tms");
  const QvrResult run = Qvr({"awards", upper / "LEAGUE.ROS"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.LastErrorLine(), "File not found.");
}

// --- Out of memory ------------------------------------------------------------------------------

TEST(OutOfMemory, EndsTheWorkWithItsOwnTextAndNothingHalfWritten) {
  test::ScriptedDialogs dialogs;
  Session session;
  EXPECT_EQ(RunWork(session, dialogs, {}, [](FileKeeper&) { throw std::bad_alloc(); }), Outcome::Failed);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Not enough memory."});

  std::ostringstream err;
  EXPECT_EQ(cli::RunGuarded([]() -> int { throw std::bad_alloc(); }, err), 1);
  EXPECT_EQ(err.str(), "Not enough memory.\n");
}

}  // namespace
}  // namespace qvr
