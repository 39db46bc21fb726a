// Every command that writes, failed at each of its system calls in turn and killed before each
// of them: every file of the league is as it was or as one whole step of the command left it,
// never a part; a failure leaves no temporary file; a killed command's temporaries are cleared
// away by the next command in that folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "app/button_list.h"
#include "app/flow.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "journal/journal.h"
#include "journal/undo.h"
#include "failures.h"
#include "fixtures.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

namespace fs = std::filesystem;
using test::Qvr;
using test::ScratchFolder;
using test::SeamGuard;
using Args = std::vector<std::string>;
using Files = std::map<std::string, std::vector<char>>;

Files Snapshot(const std::string& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = test::ReadBytes(entry.path().string());
  }
  return files;
}

// Every file of the league's journal, by its path from the league folder.
Files JournalFiles(const std::string& folder) {
  Files files;
  const fs::path journal = fs::path(folder) / kMemoryFolderName;
  if (!fs::exists(journal)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(journal)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = test::ReadBytes(entry.path().string());
  }
  return files;
}

void Restore(const std::string& folder, const Files& files, const Files& journal) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files) test::WriteBytes(folder + "/" + name, bytes);
  for (const auto& [name, bytes] : journal) {
    fs::create_directories((fs::path(folder) / name).parent_path());
    test::WriteBytes(folder + "/" + name, bytes);
  }
}

bool HasTemporary(const Files& files) {
  for (const auto& [name, bytes] : files) {
    if (os::IsTemporaryName(name)) return true;
  }
  return false;
}

// Every version each file of the folder had while the command ran to its end: the versions a
// failure may leave. A file that was not there has the version "missing".
struct Versions {
  std::map<std::string, std::set<std::vector<char>>> of;
  std::set<std::string> missingAllowed;

  void Add(const Files& files, const std::set<std::string>& names) {
    for (const std::string& name : names) {
      if (os::IsTemporaryName(name)) continue;
      const auto it = files.find(name);
      if (it == files.end()) {
        missingAllowed.insert(name);
      } else {
        of[name].insert(it->second);
      }
    }
  }
  // Why `files` is not made of whole versions; empty when it is.
  std::string Check(const Files& files) const {
    for (const auto& [name, bytes] : files) {
      if (os::IsTemporaryName(name)) continue;
      const auto known = of.find(name);
      if (known == of.end() || !known->second.contains(bytes)) return name + " is no whole version";
    }
    for (const auto& [name, versions] : of) {
      if (!files.contains(name) && !missingAllowed.contains(name)) return name + " is gone";
    }
    return {};
  }
};

// The calls whose failure fails the command: not the folder's sync after a rename, which only
// makes the rename last; not a lock, which goes on without one where it cannot be had; not the
// removal of what is not wanted. Told as the call is made: a folder synced then may be gone
// when the command has ended.
bool Fails(os::Call call, const std::string& path) {
  return call != os::Call::Lock && call != os::Call::Remove && !test::IsFolderSync(call, path);
}

// A call the command made, and whether failing it fails the command.
struct MadeCall {
  os::Call call;
  std::string path;
  bool fails;
};

// Why the league's journal does not hold what the run left, or empty when it does: the entries
// that were there as they were, and no new entry, or one marked incomplete (whose kept files are
// whole earlier versions), or a complete one that keeps each file's earlier version and says
// what the file is now.
std::string CheckJournal(const std::string& folder, const Files& old, const Files& journalBefore) {
  const journal::LeagueJournal league(folder);
  const auto entries = league.Entries();
  for (const auto& [name, bytes] : journalBefore) {
    if (!fs::exists(folder + "/" + name) || test::ReadBytes(folder + "/" + name) != bytes) return name + " changed";
  }
  const size_t earlier = std::count_if(journalBefore.begin(), journalBefore.end(),
                                       [](const auto& file) { return file.first.ends_with(journal::kRecordName); });
  if (entries.size() > earlier + 1) return "more than one new entry";
  if (entries.size() == earlier) return {};
  const journal::Entry& entry = entries.back();
  for (const std::string& name : os::FolderEntries(entry.folder)) {
    if (name == journal::kRecordName || os::IsTemporaryName(name)) continue;
    // A kept file is the whole earlier file of its name.
    const auto version = old.find(name);
    if (version == old.end() || version->second != test::ReadBytes(JoinPath(entry.folder, name)))
      return "kept " + name + " is no earlier version";
  }
  if (!entry.complete) return {};
  if (entry.files.empty()) return "a complete entry without files";
  for (const journal::FileChange& file : entry.files) {
    if (!journal::IsInState(league.PathOf(file.name), file.after)) return file.name + " is not what the entry says";
    if (file.before.present != old.contains(file.name)) return file.name + ": the entry has its earlier state wrong";
  }
  return {};
}

// Every command of the button list with answers that do its work, and the sample league's.
std::vector<Args> CommandsOfTheButtonList() {
  std::vector<Args> all;
  for (const ButtonEntry& entry : PushButtons()) {
    if (entry.command == nullptr || !MakesItsCommand(entry)) continue;
    if (entry.role == ButtonRole::SkillWindow) {
      all.push_back({entry.command, "L/league.drs", "mod", "--skill", "4", "--by", "2"});
      all.push_back({entry.command, "L/league.drs", "fix", "--skill", "Passing", "--max", "60"});
      continue;
    }
    Args args{entry.command};
    for (const FileArgument& file : entry.files) {
      // An option's file is left to the one it finds by default.
      if (file.option != nullptr && file.byDefault != nullptr) continue;
      // A second file is the one changed; the first is another to read: a database, or the
      // roster a development made.
      const bool source = entry.files.size() > 1 && &file == &entry.files.front();
      const bool roster = file.kind == FileType::Roster;
      args.push_back(source ? (roster ? "L/RERATES.ROS" : "L/from.drs") : roster ? "L/league.ros" : "L/league.drs");
    }
    for (const AnswerEntry& answer : entry.answers) {
      args.push_back(answer.option);
      args.push_back(answer.example);
    }
    all.push_back(args);
  }
  all.push_back({"sample-league", "L/", "--teams", "3"});
  all.push_back({"archive", "L/league.ros", "--season", "2026"});
  all.push_back({"undo", "L/league.ros"});
  // Without the journal the earlier file is kept beside itself only until the line is said.
  all.push_back({"--no-journal", "contract-age", "L/league.ros", "--age", "up", "--contract", "down"});
  return all;
}


class EveryCommand : public ::testing::TestWithParam<Args> {
 protected:
  void SetUp() override {
    WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
    fs::copy_file(dir / "league.drs", dir / "from.drs");
    // Earlier outputs, so that a failure must leave them as they were.
    for (const char* name : {"new.drs", "Awards.txt", "league.xml"}) test::WriteBytes(dir / name, {'o', 'l', 'd'});
    args = GetParam();
    for (std::string& arg : args) {
      if (arg.starts_with("L/")) arg = dir / arg.substr(2);
    }
    // An undo needs a change to take back: two files changed, one of them made anew. Taking a
    // development in needs the development, and an aged roster to take it into.
    if (args[0] == "undo" || std::count(args.begin(), args.end(), dir / "RERATES.ROS") > 0) {
      ASSERT_EQ(Qvr({"develop", dir / "league.ros", "--age", "yes", "--contract", "no"}).status, 0);
    }
    old = Snapshot(dir.path());
    journalBefore = JournalFiles(dir.path());
  }

  // Runs the command to its end and gives every version of every file on the way, and how
  // many calls it makes.
  Versions RunWhole(std::vector<MadeCall>& calls) {
    Versions versions;
    std::set<std::string> names;
    for (const auto& [name, bytes] : old) names.insert(name);
    versions.Add(old, names);
    {
      SeamGuard guard([&](os::Call call, const std::string& path) {
        calls.push_back({call, path, Fails(call, path)});
        const Files now = Snapshot(dir.path());
        for (const auto& [name, bytes] : now) names.insert(name);
        versions.Add(now, names);
        return 0;
      });
      const auto run = Qvr(args);
      EXPECT_EQ(run.status, 0) << run.err;
    }
    const Files last = Snapshot(dir.path());
    for (const auto& [name, bytes] : last) names.insert(name);
    versions.Add(last, names);
    // What was not there before may still not be there.
    for (const std::string& name : names) {
      if (!old.contains(name)) versions.missingAllowed.insert(name);
    }
    EXPECT_FALSE(HasTemporary(last));
    return versions;
  }

  ScratchFolder dir;
  Files old;
  Files journalBefore;
  Args args;
};

// What a command changes is what its plan says it may change: the files it rewrites and those
// it creates, nothing that it only reads. Whatever keeps a record of a change relies on it.
TEST_P(EveryCommand, ChangesOnlyTheFilesItsPlanSaysItMayChange) {
  std::set<std::string> mayChange;
  SetPlanObserver([&](const FilePlan& plan) {
    for (const std::string& path : plan.Changes()) mayChange.insert(FileNameOfPath(path));
  });
  const auto run = Qvr(args);
  SetPlanObserver({});
  ASSERT_EQ(run.status, 0) << run.err;
  const Files after = Snapshot(dir.path());
  EXPECT_FALSE(mayChange.empty());
  for (const auto& [name, bytes] : after) {
    const auto before = old.find(name);
    if (before != old.end() && before->second == bytes) continue;
    EXPECT_TRUE(mayChange.contains(name)) << name << " changed, and the plan does not say so";
  }
  // Only a file the plan may change may go: one an undo takes back.
  for (const auto& [name, bytes] : old) EXPECT_TRUE(after.contains(name) || mayChange.contains(name)) << name << " is gone";
}

TEST_P(EveryCommand, AFailureAtAnyCallLeavesWholeFilesAndNoTemporary) {
  std::vector<MadeCall> calls;
  const Versions versions = RunWhole(calls);
  ASSERT_FALSE(calls.empty());
  const Files final = Snapshot(dir.path());
  int failures = 0;
  int failed = 0;
  for (size_t failAt = 0; failAt < calls.size(); ++failAt) {
    if (!calls[failAt].fails) continue;
    ++failures;
    Restore(dir.path(), old, journalBefore);
    size_t call = 0;
    test::QvrResult run;
    {
      SeamGuard guard([&](os::Call, const std::string&) { return call++ == failAt ? EIO : 0; });
      run = Qvr(args);
    }
    const Files after = Snapshot(dir.path());
    // Once every file is in place, only the journal's record of the change can fail; a failure
    // to read an older record while the journal is held to its bounds changes nothing.
    if (run.status == 0) {
      EXPECT_EQ(after, final) << "call " << failAt;
    } else {
      ++failed;
      EXPECT_EQ(run.status, 1) << "call " << failAt;
      EXPECT_EQ(run.LastErrorLine(), "I/O error 5.") << "call " << failAt;
    }
    EXPECT_EQ(versions.Check(after), "") << "call " << failAt;
    EXPECT_EQ(CheckJournal(dir.path(), old, journalBefore), "") << "call " << failAt;
    EXPECT_FALSE(HasTemporary(after)) << "call " << failAt;
  }
  EXPECT_GT(failed, 3);
  EXPECT_GT(failed, failures / 2);
}

TEST_P(EveryCommand, KilledBeforeAnyCallItLeavesWholeFilesAndTheNextCommandClearsUp) {
  std::vector<MadeCall> calls;
  const Versions versions = RunWhole(calls);
  for (size_t killAt = 0; killAt < calls.size(); ++killAt) {
    Restore(dir.path(), old, journalBefore);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      size_t call = 0;
      os::SetFaultHook([&](os::Call, const std::string&) {
        if (call++ == killAt) ::_exit(137);  // as SIGKILL ends it: nothing more runs
        return 0;
      });
      Qvr(args);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 137) << "call " << killAt;
    EXPECT_EQ(versions.Check(Snapshot(dir.path())), "") << "call " << killAt;
    EXPECT_EQ(CheckJournal(dir.path(), old, journalBefore), "") << "call " << killAt;
    // The next command in the folder clears the killed one's temporaries away.
    ASSERT_EQ(Qvr({"awards", dir / "league.ros"}).status, 0);
    EXPECT_FALSE(HasTemporary(Snapshot(dir.path()))) << "call " << killAt;
    for (const journal::Entry& entry : journal::LeagueJournal(dir.path()).Entries())
      EXPECT_FALSE(HasTemporary(Snapshot(entry.folder))) << "call " << killAt << ", entry " << entry.number;
  }
}

std::string Name(const ::testing::TestParamInfo<Args>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char c : info.param[0] + (info.param[0] == "skills" ? info.param[2] : "")) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryCommand, ::testing::ValuesIn(CommandsOfTheButtonList()), Name);

}  // namespace
}  // namespace qvr
