// A change, an undo, an undo --to and a redo stopped at each of their system calls in turn:
// killed, interrupted (Ctrl+C, a request to end) and on a full disk. Whatever the moment, every
// league file is a whole version the journal knows, history can be read, and one undo after
// another takes the league back to where it started: nothing the journal kept is lost to it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <map>
#include <set>

#include "data/file_keeper.h"
#include "data/interrupts.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "failures.h"
#include "fixtures.h"
#include "journal/journal.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

namespace fs = std::filesystem;
using test::Qvr;
using Args = std::vector<std::string>;
using Files = std::map<std::string, std::vector<char>>;

// The league's own files, without its journal.
Files LeagueFiles(const std::string& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = test::ReadBytes(entry.path().string());
  }
  return files;
}

// Everything in the folder, the journal too, by the path from the folder.
Files AllFiles(const std::string& folder) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = test::ReadBytes(entry.path().string());
  }
  return files;
}

void PutBack(const std::string& folder, const Files& files) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files) {
    fs::create_directories((fs::path(folder) / name).parent_path());
    test::WriteBytes(folder + "/" + name, bytes);
  }
}

enum class Stop { Kill, Interrupt, End, DiskFull };

struct Case {
  const char* what;
  Args setUp;  // run after the two changes, before the command
  Args command;
  std::vector<Stop> stops;
};

class StoppedAtEveryCall : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
    states.push_back(LeagueFiles(dir.path()));
    for (const Args& args : {Args{"contract-age", "L/league.ros", "--age", "up", "--contract", "down"},
                             Args{"develop", "L/league.ros", "--age", "yes", "--contract", "no"}}) {
      ASSERT_EQ(Run(args).status, 0);
      states.push_back(LeagueFiles(dir.path()));
    }
    if (!GetParam().setUp.empty()) {
      ASSERT_EQ(Run(GetParam().setUp).status, 0);
      states.push_back(LeagueFiles(dir.path()));
    }
    start = AllFiles(dir.path());
  }

  test::QvrResult Run(Args args) {
    for (std::string& arg : args) {
      if (arg.starts_with("L/")) arg = (dir / arg.substr(2));
    }
    return Qvr(args);
  }

  // Why the league's files are not each a whole version the journal knows; empty when they are.
  std::string Known(const Files& files) const {
    for (const auto& [name, bytes] : files) {
      if (os::IsTemporaryName(name)) continue;
      bool known = false;
      for (const Files& state : states) known = known || (state.contains(name) && state.at(name) == bytes);
      if (!known) return name + " is no version the journal knows";
    }
    return {};
  }

  // After the command stopped: history is read, and undo after undo brings the league back to
  // its first state, each step a known one.
  void CheckAfterwards(const std::string& where) {
    EXPECT_EQ(Known(LeagueFiles(dir.path())), "") << where;
    const test::QvrResult history = Run({"history", "L/league.ros"});
    EXPECT_EQ(history.status, 0) << where << ": " << history.err;
    for (int undo = 0; undo < 8; ++undo) {
      const test::QvrResult run = Run({"undo", "L/league.ros"});
      if (run.status != 0) {
        EXPECT_NE(run.err.find("has been taken back"), std::string::npos) << where << ": " << run.err;
        break;
      }
      EXPECT_EQ(Known(LeagueFiles(dir.path())), "") << where << ", undo " << undo + 1;
    }
    EXPECT_EQ(LeagueFiles(dir.path()), states.front()) << where << ": the first state is not reached again";
  }

  // The calls the whole command makes.
  size_t CallsOfTheCommand() {
    size_t calls = 0;
    {
      test::SeamGuard guard([&](os::Call, const std::string&) {
        ++calls;
        return 0;
      });
      EXPECT_EQ(Run(GetParam().command).status, 0);
    }
    states.push_back(LeagueFiles(dir.path()));
    return calls;
  }

  test::ScratchFolder dir;
  std::vector<Files> states;  // the league after each whole step, oldest first
  Files start;
};

#ifndef _WIN32
// Runs the command in a child process that is stopped at call `at` as `stop` says.
void RunStopped(const std::function<test::QvrResult()>& command, size_t at, Stop stop) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    os::CatchInterrupts();
    size_t call = 0;
    os::SetFaultHook([&](os::Call, const std::string&) {
      if (call++ == at) {
        if (stop == Stop::Kill) ::_exit(137);  // as SIGKILL ends it: nothing more runs
        std::raise(stop == Stop::Interrupt ? SIGINT : SIGTERM);
      }
      return 0;
    });
    command();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
}
#endif

TEST_P(StoppedAtEveryCall, LeavesKnownVersionsAndEveryEarlierOneWithinReach) {
  const size_t calls = CallsOfTheCommand();
  ASSERT_GT(calls, 5u);
  for (const Stop stop : GetParam().stops) {
#ifdef _WIN32
    if (stop != Stop::DiskFull) continue;  // no fork here: a kill is tried on Linux
#endif
    for (size_t at = 0; at < calls; ++at) {
      const std::string where = "stop " + std::to_string(static_cast<int>(stop)) + " at call " + std::to_string(at);
      PutBack(dir.path(), start);
      if (stop == Stop::DiskFull) {
        size_t call = 0;
        test::QvrResult run;
        {
          test::SeamGuard guard([&](os::Call made, const std::string& path) {
            const bool writes = made == os::Call::Write || made == os::Call::Sync || made == os::Call::Link ||
                                made == os::Call::MakeFolder || made == os::Call::Open;
            return call++ == at && writes && !test::IsFolderSync(made, path) ? test::kDiskFull : 0;
          });
          run = Run(GetParam().command);
        }
        // Failed with nothing changed, or with what it did before kept as a change of its own.
        if (run.status != 0 && LeagueFiles(dir.path()) != states[states.size() - 2]) {
          const auto entries = journal::LeagueJournal(dir.path()).Entries();
          ASSERT_FALSE(entries.empty());
          EXPECT_TRUE(entries.back().failed || !entries.back().complete) << where;
        }
      } else {
#ifndef _WIN32
        RunStopped([&] { return Run(GetParam().command); }, at, stop);
#endif
      }
      CheckAfterwards(where);
      if (HasFailure()) return;
    }
  }
}

#ifndef _WIN32
// Two undos started together: the second plans once it holds the league, so it takes back the
// change before the first one's, or says that none is left; it never takes the first one's
// work for a change made behind the journal's back.
TEST(TwoUndosAtOnce, TakeBackTwoChangesOrSayNothingIsLeft) {
  for (int round = 0; round < 20; ++round) {
    test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
    const std::string ros = dir / "league.ros";
    const Files first = LeagueFiles(dir.path());
    const int changes = 1 + round % 2;  // one change: the second undo finds nothing left
    for (int n = 0; n < changes; ++n)
      ASSERT_EQ(Qvr({"contract-age", ros, "--age", "up", "--contract", "down"}).status, 0);
    const std::string said = dir / "said";
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
      children[c] = ::fork();
      ASSERT_GE(children[c], 0);
      if (children[c] == 0) {
        const test::QvrResult run = Qvr({"undo", ros});
        test::WriteBytes(said + std::to_string(c), std::vector<char>(run.err.begin(), run.err.end()));
        ::_exit(run.status);
      }
    }
    int statuses[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
      int status = 0;
      ASSERT_EQ(::waitpid(children[c], &status, 0), children[c]);
      ASSERT_TRUE(WIFEXITED(status));
      statuses[c] = WEXITSTATUS(status);
      const std::vector<char> text = test::ReadBytes(said + std::to_string(c));
      const std::string err(text.begin(), text.end());
      EXPECT_EQ(err.find("changed since"), std::string::npos) << "round " << round << ": " << err;
      if (statuses[c] != 0) {
        EXPECT_NE(err.find("has been taken back"), std::string::npos) << err;
      }
      fs::remove(said + std::to_string(c));
    }
    EXPECT_EQ(statuses[0] + statuses[1], changes == 2 ? 0 : 1) << "round " << round;
    EXPECT_EQ(LeagueFiles(dir.path()), first) << "round " << round;
  }
}
#endif

const Case kCases[] = {
    {"change", {}, {"develop", "L/league.ros", "--age", "no", "--contract", "yes"},
     {Stop::Kill, Stop::Interrupt, Stop::End, Stop::DiskFull}},
    {"undo", {}, {"undo", "L/league.ros"}, {Stop::Kill, Stop::Interrupt, Stop::DiskFull}},
    {"undo_to", {}, {"undo", "L/league.ros", "--to", "0"}, {Stop::Kill, Stop::DiskFull}},
    {"redo", {"undo", "L/league.ros"}, {"redo", "L/league.ros"}, {Stop::Kill, Stop::Interrupt, Stop::DiskFull}},
};

INSTANTIATE_TEST_SUITE_P(Journal, StoppedAtEveryCall, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace qvr
