// Times every command group's cases on the largest league the files allow (255 teams,
// 12,750 roster slots, 100,000 database records) against copies of the same files, in one run.
// Run by hand: league_bench [path/to/qvr] [runs] [only cases whose label holds this text]
// [baseline qvr]. With a baseline (an earlier build, say; "" as the label text for every
// case), each case is run by both programs in turn, run for run, so that a machine busy with
// other work slows both alike and the two rows compare.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness.h"
#include "sample/sample_league.h"

namespace {

constexpr int kTeams = 255;
constexpr int kDatabaseRecords = 100000;
constexpr int kDefaultRuns = 20;

// The sample league lives in a fresh folder that goes away however the run ends.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qvr-bench-XXXXXX";
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a temporary folder: " +
                               std::string(std::strerror(errno)));
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Command {
  std::string label;
  std::vector<std::string> args;  // args[0] is the program
};

namespace fs = std::filesystem;

// Every run starts again from the same league files; restoring them is not timed.
struct Pristine {
  std::vector<std::pair<std::string, std::string>> files;  // (copy, original)
  void Restore() const {
    for (const auto& [copy, original] : files) fs::copy_file(copy, original, fs::copy_options::overwrite_existing);
  }
};

struct Run {
  double ms = 0;
  long maxRssKiB = 0;
  std::string failure;  // empty when the command exited with status 0
};

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "stopped with status " + std::to_string(status);
}

// Runs the command once without a shell, its output thrown away, and measures it from fork
// to reaping so that program start-up counts as it does for the person at the keyboard.
Run RunOnce(const Command& command) {
  // Everything the child needs is built before the fork.
  std::vector<char*> argv;
  for (const auto& arg : command.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) {
    run.failure = std::string("fork failed: ") + std::strerror(errno);
    return run;
  }
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  pid_t reaped;
  do reaped = ::wait4(pid, &status, 0, &usage);
  while (reaped < 0 && errno == EINTR);
  const auto end = std::chrono::steady_clock::now();
  run.ms = std::chrono::duration<double, std::milli>(end - start).count();
  run.maxRssKiB = usage.ru_maxrss;  // Linux reports kilobytes
  if (reaped < 0)
    run.failure = std::string("wait4 failed: ") + std::strerror(errno);
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    run.failure = DescribeStatus(status);
  return run;
}

struct Figures {
  double medianMs = 0;
  double minMs = 0;
  long peakRssKiB = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One warm-up each, then `runs` measured runs of each command, the commands taking turns;
// `beforeEachRun`, untimed, after the league is restored for each run. Throws on the first run
// that fails.
std::vector<Figures> MeasureInTurn(const std::vector<Command>& commands, int runs, const Pristine& pristine,
                                   const std::function<void()>& beforeEachRun = {}) {
  std::vector<std::vector<double>> times(commands.size());
  std::vector<Figures> figures(commands.size());
  for (int i = 0; i <= runs; ++i) {
    for (size_t k = 0; k < commands.size(); ++k) {
      pristine.Restore();
      if (beforeEachRun) beforeEachRun();
      const Run run = RunOnce(commands[k]);
      if (!run.failure.empty())
        throw std::runtime_error("`" + commands[k].label + "` failed: " + run.failure);
      if (i == 0) continue;
      times[k].push_back(run.ms);
      figures[k].peakRssKiB = std::max(figures[k].peakRssKiB, run.maxRssKiB);
    }
  }
  for (size_t k = 0; k < commands.size(); ++k) {
    figures[k].medianMs = Median(times[k]);
    figures[k].minMs = *std::min_element(times[k].begin(), times[k].end());
  }
  return figures;
}

Figures Measure(const Command& command, int runs, const Pristine& pristine) {
  return MeasureInTurn({command}, runs, pristine)[0];
}

}  // namespace

void bench::RunQvr(const League& league, const std::vector<std::string>& args) {
  Command command{"qvr", {league.qvr}};
  command.args.insert(command.args.end(), args.begin(), args.end());
  const Run run = RunOnce(command);
  if (!run.failure.empty()) throw std::runtime_error("qvr " + args.front() + " failed: " + run.failure);
}

namespace {

int Benchmark(const std::string& qvr, int runs, const std::string& only, const std::string& baseline) {
  TempFolder folder;
  const bench::League league{qvr, folder.path(), folder.path() + "/league.ros", folder.path() + "/league.tms",
                             folder.path() + "/league.drs"};
  qvr::WriteSampleLeague(league.dir, kTeams, kDatabaseRecords, qvr::KeepNothing());
  Pristine pristine;
  for (const std::string& file : {league.roster, league.teams, league.database}) {
    pristine.files.emplace_back(file + ".pristine", file);
    fs::copy_file(file, file + ".pristine");
  }
  // Commands write their outputs into the league's folder, as the window does.
  fs::current_path(league.dir);

  const auto copy = [&](const std::string& file) {
    return Command{"cp " + fs::path(file).filename().string(), {"/bin/cp", file, league.dir + "/copy"}};
  };
  // A copy that, like every rewrite, puts its data on disk before it counts as done.
  const auto syncedCopy = [&](const std::string& file) {
    return Command{"dd conv=fdatasync " + fs::path(file).filename().string(),
                   {"/bin/dd", "if=" + file, "of=" + league.dir + "/copy", "bs=1M", "conv=fdatasync", "status=none"}};
  };

  std::printf("League: %d teams, %d roster slots (%ju bytes), %d database records (%ju bytes)\n", kTeams, kTeams * 50,
              static_cast<uintmax_t>(fs::file_size(league.roster)), kDatabaseRecords,
              static_cast<uintmax_t>(fs::file_size(league.database)));
  std::printf("Each command: 1 warm-up, then %d timed runs from fork to exit\n\n", runs);
  std::printf("%-58s %10s %9s %13s %10s  %s\n", "command", "median ms", "min ms", "peak RSS KiB", "goal ms", "goal");

  const auto row = [](const std::string& label, const Figures& f, double goal, const std::string& goalText) {
    std::printf("%-58s %10.2f %9.2f %13ld", label.c_str(), f.medianMs, f.minMs, f.peakRssKiB);
    if (goal > 0) std::printf(" %10.2f  %s %s", goal, goalText.c_str(), f.medianMs <= goal ? "met" : "NOT met");
    std::printf("\n");
  };
  bench::Yardsticks y;
  const auto yardstick = [&](const Command& command, double& median) {
    const Figures f = Measure(command, runs, pristine);
    median = f.medianMs;
    row(command.label, f, 0, "");
  };
  yardstick(copy(league.roster), y.copyRoster);
  yardstick(copy(league.database), y.copyDatabase);
  yardstick(syncedCopy(league.roster), y.syncedCopyRoster);
  yardstick(syncedCopy(league.database), y.syncedCopyDatabase);

  bool met = true;
  for (auto group : {bench::AdjustmentCases, bench::OperationCases, bench::RatingCases, bench::ReportCases,
                     bench::ExamineCases, bench::SiteCases, bench::JournalCases}) {
    for (const bench::Case& c : group(league)) {
      if (!only.empty() && c.label.find(only) == std::string::npos) continue;
      if (c.prepare) {
        pristine.Restore();
        c.prepare();
      }
      bench::Yardsticks own = y;
      if (!c.yardstick.empty()) {
        const Figures f = Measure({c.yardstickLabel, c.yardstick}, runs, pristine);
        row(c.yardstickLabel, f, 0, "");
        own.ownYardstick = f.medianMs;
      }
      std::vector<Command> commands;
      for (const std::string& program : {qvr, baseline}) {
        if (program.empty()) continue;
        Command command{program == qvr ? c.label : "  baseline", {program}};
        command.args.insert(command.args.end(), c.args.begin(), c.args.end());
        commands.push_back(command);
      }
      const std::vector<Figures> f = MeasureInTurn(commands, runs, pristine, c.beforeEachRun);
      const double goal = c.goalMs(own);
      for (size_t k = 0; k < commands.size(); ++k) row(commands[k].label, f[k], goal, c.goalText);
      met = met && f[0].medianMs <= goal;
    }
  }
  std::printf("\nEvery goal: %s\n", met ? "met" : "NOT met");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string qvr = fs::absolute(argc > 1 ? argv[1] : "build/bin/qvr").string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : kDefaultRuns;
  const std::string only = argc > 3 ? argv[3] : "";
  const std::string baseline = argc > 4 ? fs::absolute(argv[4]).string() : "";
  if (runs < 1) {
    std::fprintf(stderr, "usage: %s [path/to/qvr] [runs >= 1] [label text] [baseline qvr]\n", argv[0]);
    return 2;
  }
  for (const std::string& program : {qvr, baseline}) {
    if (!program.empty() && ::access(program.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "league_bench: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
      return 2;
    }
  }
  try {
    return Benchmark(qvr, runs, only, baseline);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "league_bench: %s\n", e.what());
    return 1;
  }
}
