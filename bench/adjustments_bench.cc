// Times the whole-roster edits on the largest league the files allow (255 teams, 12,750
// roster slots, 100,000 database records) against a plain copy of the same roster.
// Run by hand: adjustments_bench [path/to/qvr] [runs]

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
#include <string>
#include <vector>

#include "sample/sample_league.h"

namespace {

constexpr int kTeams = 255;
constexpr int kDatabaseRecords = 100000;
constexpr int kDefaultRuns = 20;
constexpr double kGoalRatio = 2.0;  // each edit within 2 times the copy's median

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

// The edits change the roster in place, so every run starts again from the same bytes;
// restoring is not timed.
void RestoreRoster(const std::string& pristine, const std::string& roster) {
  std::filesystem::copy_file(pristine, roster,
                             std::filesystem::copy_options::overwrite_existing);
}

// One warm-up, then `runs` measured runs. Throws on the first run that fails.
Figures Measure(const Command& command, int runs, const std::string& pristine,
                const std::string& roster) {
  std::vector<double> times;
  Figures figures;
  for (int i = 0; i <= runs; ++i) {
    RestoreRoster(pristine, roster);
    const Run run = RunOnce(command);
    if (!run.failure.empty())
      throw std::runtime_error("`" + command.label + "` failed: " + run.failure);
    if (i == 0) continue;
    times.push_back(run.ms);
    figures.peakRssKiB = std::max(figures.peakRssKiB, run.maxRssKiB);
  }
  figures.medianMs = Median(times);
  figures.minMs = *std::min_element(times.begin(), times.end());
  return figures;
}

int Benchmark(const std::string& qvr, int runs) {
  TempFolder folder;
  const std::string dir = folder.path();
  qvr::WriteSampleLeague(dir, kTeams, kDatabaseRecords);
  const std::string roster = dir + "/league.ros";
  const std::string pristine = dir + "/pristine.ros";
  std::filesystem::copy_file(roster, pristine);

  const Command copy{"cp league.ros copy.ros", {"/bin/cp", roster, dir + "/copy.ros"}};
  // Not part of the goal: a copy that, like every rewrite here, puts its data on disk before
  // it counts as done. contract-age rewrites the roster twice, once per question.
  const Command syncedCopy{"dd of=copy.ros conv=fdatasync (context)",
                           {"/bin/dd", "if=" + roster, "of=" + dir + "/copy.ros", "bs=1M",
                            "conv=fdatasync", "status=none"}};
  const std::vector<Command> edits = {
      {"qvr zero-hits league.ros", {qvr, "zero-hits", roster}},
      {"qvr contract-age league.ros --age up --contract down",
       {qvr, "contract-age", roster, "--age", "up", "--contract", "down"}},
  };

  std::printf("League: %d teams, %d roster slots (%ju bytes), %d database records\n", kTeams,
              kTeams * 50, static_cast<uintmax_t>(std::filesystem::file_size(roster)),
              kDatabaseRecords);
  std::printf("Each command: 1 warm-up, then %d timed runs from fork to exit\n\n", runs);

  const Figures yardstick = Measure(copy, runs, pristine, roster);
  std::printf("%-54s %10s %9s %7s %13s\n", "command", "median ms", "min ms", "x cp",
              "peak RSS KiB");
  const auto row = [&](const Command& command, const Figures& f) {
    std::printf("%-54s %10.2f %9.2f %7.2f %13ld\n", command.label.c_str(), f.medianMs, f.minMs,
                f.medianMs / yardstick.medianMs, f.peakRssKiB);
  };
  row(copy, yardstick);
  row(syncedCopy, Measure(syncedCopy, runs, pristine, roster));
  bool met = true;
  for (const auto& command : edits) {
    const Figures figures = Measure(command, runs, pristine, roster);
    row(command, figures);
    if (figures.medianMs > kGoalRatio * yardstick.medianMs) met = false;
  }
  std::printf("\nGoal: every qvr command's median within %.0f times cp's median: %s\n",
              kGoalRatio, met ? "met" : "NOT met");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string qvr = argc > 1 ? argv[1] : "build/bin/qvr";
  const int runs = argc > 2 ? std::atoi(argv[2]) : kDefaultRuns;
  if (runs < 1) {
    std::fprintf(stderr, "usage: %s [path/to/qvr] [runs >= 1]\n", argv[0]);
    return 2;
  }
  if (::access(qvr.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "adjustments_bench: cannot run %s: %s\n", qvr.c_str(),
                 std::strerror(errno));
    return 2;
  }
  try {
    return Benchmark(qvr, runs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "adjustments_bench: %s\n", e.what());
    return 1;
  }
}
