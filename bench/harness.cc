// Times every command group's cases on the largest league the files allow (255 teams,
// 12,750 roster slots, 100,000 database records) against copies of the same files, in one run.
// Run by hand: league_bench [path/to/qvr] [runs] [only cases whose label holds this text]
// [baseline qvr]. Each case's yardsticks are timed in turn with it, run for run, so that a
// machine busy with other work slows the case and what it is measured by alike. With a baseline
// (an earlier build, say; "" as the label text for every case), each case is also run by that
// program in the same turns, so the two rows compare.
//
// Before every timed run, of a case and of a yardstick alike, the league's files are restored
// and everything is put on the disk: the restored files and their folder are synced, then the
// whole file system, so that no run pays for writing out what an earlier one left behind. A
// yardstick's copy replaces the copy of its run before, as a command replaces the league file
// or the output of its run before; one for a command that writes into an empty folder goes into
// an empty folder.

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
#include <thread>
#include <vector>

#include "harness.h"
#include "sample/sample_league.h"

namespace {

constexpr int kTeams = 255;
constexpr int kDatabaseRecords = 100000;
constexpr int kDefaultRuns = 15;
constexpr int kSettleSeconds = 5;

namespace fs = std::filesystem;

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// The sample league lives in a fresh folder that goes away however the run ends.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qvr-bench-XXXXXX";
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a temporary folder: " + std::string(std::strerror(errno)));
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

// A descriptor that closes itself.
class Descriptor {
 public:
  Descriptor(const std::string& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  }
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

void Check(int result, const char* what, const std::string& path) {
  if (result != 0) throw std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(errno));
}

// Every run starts again from the same league files, on the disk; restoring them is not timed.
// The league's journal starts again too, empty and with its default bounds, so that each run
// records its change as the first run did and none pays for letting go of what the runs of
// other cases kept (a database's copies, say, for a roster's change): a case of its own
// measures a change at the journal's bound.
struct Pristine {
  std::string folder;
  std::string copies;  // for the yardsticks to copy into
  std::vector<std::pair<std::string, std::string>> files;  // (copy, original)

  void Restore() const {
    for (const auto& [copy, original] : files) fs::copy_file(copy, original, fs::copy_options::overwrite_existing);
    fs::remove_all(fs::path(folder) / ".qvrstuff" / "changes");
    fs::remove(fs::path(folder) / ".qvrstuff" / "settings.json");
  }
  void EmptyCopies() const {
    fs::remove_all(copies);
    fs::create_directory(copies);
  }
  // The restored files and their folder first, then whatever the runs before wrote anywhere
  // on the file system: their outputs, the journal, the files the last run kept.
  void Sync() const {
    for (const auto& [copy, original] : files) Check(::fsync(Descriptor(original, O_RDONLY).get()), "fsync", original);
    const Descriptor dir(folder, O_RDONLY | O_DIRECTORY);
    Check(::fsync(dir.get()), "fsync", folder);
    Check(::syncfs(dir.get()), "syncfs", folder);
  }
};

// What is timed: one program, or several one after the other.
struct Command {
  std::string label;
  std::vector<std::vector<std::string>> steps;  // each step's args[0] is the program
  bool program = false;  // a run of qvr, which the case's beforeEachRun comes before
  bool intoEmptyFolder = false;
};

struct Run {
  double ms = 0;
  long maxRssKiB = 0;
  std::string failure;  // empty when every step exited with status 0
};

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "stopped with status " + std::to_string(status);
}

// Runs each step once without a shell, its output thrown away, and measures the steps from
// the first fork to the last reaping, so that program start-up counts as it does for the
// person at the keyboard. The peak resident memory is the largest of the steps', as the
// kernel keeps it for each child.
Run RunOnce(const Command& command) {
  // Everything the children need is built before the first fork.
  std::vector<std::vector<char*>> argvs;
  for (const auto& step : command.steps) {
    std::vector<char*> argv;
    for (const auto& arg : step) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    argvs.push_back(std::move(argv));
  }

  Run run;
  const auto start = std::chrono::steady_clock::now();
  for (const std::vector<char*>& argv : argvs) {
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
    run.maxRssKiB = std::max(run.maxRssKiB, usage.ru_maxrss);  // Linux reports kilobytes
    if (reaped < 0) {
      run.failure = std::string("wait4 failed: ") + std::strerror(errno);
      return run;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      run.failure = DescribeStatus(status);
      return run;
    }
  }
  const auto end = std::chrono::steady_clock::now();
  run.ms = std::chrono::duration<double, std::milli>(end - start).count();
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

// One warm-up each, then `runs` measured runs of each command, the commands taking turns. Before
// each run the league is restored, `beforeEachRun` (untimed) comes before each run of a
// program, and everything is synced. Throws on the first run that fails.
std::vector<Figures> MeasureInTurn(const std::vector<Command>& commands, int runs, const Pristine& pristine,
                                   const std::function<void()>& beforeEachRun) {
  std::vector<std::vector<double>> times(commands.size());
  std::vector<Figures> figures(commands.size());
  for (int i = 0; i <= runs; ++i) {
    for (size_t k = 0; k < commands.size(); ++k) {
      pristine.Restore();
      if (commands[k].intoEmptyFolder) pristine.EmptyCopies();
      if (beforeEachRun && commands[k].program) beforeEachRun();
      pristine.Sync();
      const Run run = RunOnce(commands[k]);
      if (!run.failure.empty()) throw std::runtime_error("`" + commands[k].label + "` failed: " + run.failure);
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

const char* Verdict(bool met) { return met ? "met" : "not met"; }

}  // namespace

bench::Yardstick bench::Copy(const League& league, const std::vector<std::string>& files, const std::string& label) {
  std::vector<std::string> step = {"/bin/cp"};
  step.insert(step.end(), files.begin(), files.end());
  step.push_back(league.copies + "/");
  return {label, {step}};
}

bench::Yardstick bench::DurableCopy(const League& league, const std::vector<std::string>& files,
                                    const std::string& label) {
  Yardstick yardstick{label, {}};
  for (const std::string& file : files) {
    yardstick.steps.push_back({"/bin/dd", "if=" + file, "of=" + league.copies + "/" + FileName(file), "bs=1M",
                               "conv=fdatasync", "status=none"});
  }
  return yardstick;
}

bench::Yardstick bench::CopyFolder(const League& league, const std::string& folder, const std::string& label,
                                   bool intoEmptyFolder) {
  return {label, {{"/bin/cp", "-r", folder, league.copies + "/"}}, intoEmptyFolder};
}

uint64_t bench::SizeKiB(const std::vector<std::string>& files) {
  uint64_t bytes = 0;
  for (const std::string& file : files) bytes += fs::file_size(file);
  return (bytes + 1023) / 1024;
}

void bench::RunQvr(const League& league, const std::vector<std::string>& args) {
  Command command{"qvr", {{league.qvr}}};
  command.steps[0].insert(command.steps[0].end(), args.begin(), args.end());
  const Run run = RunOnce(command);
  if (!run.failure.empty()) throw std::runtime_error("qvr " + args.front() + " failed: " + run.failure);
}

namespace {

int Benchmark(const std::string& qvr, int runs, const std::string& only, const std::string& baseline) {
  TempFolder folder;
  const bench::League league{qvr,
                             folder.path(),
                             folder.path() + "/league.ros",
                             folder.path() + "/league.tms",
                             folder.path() + "/league.drs",
                             folder.path() + "/copies"};
  qvr::WriteSampleLeague(league.dir, kTeams, kDatabaseRecords, qvr::KeepNothing());
  Pristine pristine{league.dir, league.copies, {}};
  pristine.EmptyCopies();
  for (const std::string& file : {league.roster, league.teams, league.database}) {
    pristine.files.emplace_back(file + ".pristine", file);
    fs::copy_file(file, file + ".pristine");
  }
  // Commands write their outputs into the league's folder, as the window does.
  fs::current_path(league.dir);
  // The league just written, and whatever earlier work left the disk to do (the blocks of a
  // benchmark's folder removed just before, say), on the disk and done with before any run.
  pristine.Sync();
  std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));

  std::printf("League: %d teams, %d roster slots (%ju bytes), %d database records (%ju bytes)\n", kTeams, kTeams * 50,
              static_cast<uintmax_t>(fs::file_size(league.roster)), kDatabaseRecords,
              static_cast<uintmax_t>(fs::file_size(league.database)));
  std::printf(
      "Each command and its yardsticks in turn: 1 warm-up, then %d timed runs each from fork to exit, the league\n"
      "restored and synced before every run\n\n",
      runs);
  std::printf("%-62s %10s %9s %13s %10s  %s\n", "command", "median ms", "min ms", "peak RSS KiB", "goal ms", "goal");

  const auto row = [](const std::string& label, const Figures& f) {
    std::printf("%-62s %10.2f %9.2f %13ld", label.c_str(), f.medianMs, f.minMs, f.peakRssKiB);
  };
  std::vector<std::string> missed;
  for (auto group : {bench::AdjustmentCases, bench::OperationCases, bench::RatingCases, bench::ReportCases,
                     bench::ExamineCases, bench::SiteCases, bench::JournalCases}) {
    for (const bench::Case& c : group(league)) {
      if (!only.empty() && c.label.find(only) == std::string::npos) continue;
      if (c.prepare) {
        pristine.Restore();
        c.prepare();
      }
      std::vector<Command> commands;
      for (const std::string& program : {qvr, baseline}) {
        if (program.empty()) continue;
        Command command{program == qvr ? c.label : "  baseline", {{program}}, true};
        command.steps[0].insert(command.steps[0].end(), c.args.begin(), c.args.end());
        commands.push_back(command);
      }
      const size_t programs = commands.size();
      // A yardstick that two terms name is timed once.
      std::vector<size_t> termCommand;
      for (const bench::Term& term : c.goal) {
        size_t k = programs;
        while (k < commands.size() && commands[k].label != "  " + term.yardstick.label) ++k;
        if (k == commands.size()) {
          commands.push_back(
              {"  " + term.yardstick.label, term.yardstick.steps, false, term.yardstick.intoEmptyFolder});
        }
        termCommand.push_back(k);
      }
      const std::vector<Figures> f = MeasureInTurn(commands, runs, pristine, c.beforeEachRun);

      double goal = 0;
      for (size_t t = 0; t < c.goal.size(); ++t) goal += c.goal[t].times * f[termCommand[t]].medianMs;
      // A goal of one yardstick is told as a multiple of it, as it is written.
      const auto ratio = [&](double ms) {
        char text[64];
        if (c.goal.size() == 1) std::snprintf(text, sizeof text, "%.2f x", ms / f[termCommand[0]].medianMs);
        else std::snprintf(text, sizeof text, "%.2f of the goal", ms / goal);
        return std::string(text);
      };
      const uint64_t rssGoal = c.peakRssGoalKiB ? c.peakRssGoalKiB() : 0;
      for (size_t k = 0; k < programs; ++k) {
        row(commands[k].label, f[k]);
        const bool met = f[k].medianMs <= goal;
        std::printf(" %10.2f  <= %s: %s, %s\n", goal, c.goalText.c_str(), ratio(f[k].medianMs).c_str(), Verdict(met));
        if (k == 0 && !met) missed.push_back(c.label + " (time)");
        if (rssGoal > 0) {
          const bool rssMet = static_cast<uint64_t>(f[k].peakRssKiB) <= rssGoal;
          std::printf("%-62s %10s %9s %13ld %10s  peak RSS <= %ju KiB (%s): %s\n", "    peak RSS", "", "", f[k].peakRssKiB,
                      "", static_cast<uintmax_t>(rssGoal), c.peakRssGoalText.c_str(), Verdict(rssMet));
          if (k == 0 && !rssMet) missed.push_back(c.label + " (peak RSS)");
        }
      }
      for (size_t k = programs; k < commands.size(); ++k) {
        row(commands[k].label, f[k]);
        std::printf("\n");
      }
      std::fflush(stdout);
    }
  }
  std::printf("\nEvery goal: %s\n", Verdict(missed.empty()));
  for (const std::string& label : missed) std::printf("  not met: %s\n", label.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string qvr = fs::absolute(argc > 1 ? argv[1] : "build/bin/qvr").string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : kDefaultRuns;
  const std::string only = argc > 3 ? argv[3] : "";
  const std::string baseline = argc > 4 && *argv[4] ? fs::absolute(argv[4]).string() : "";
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
