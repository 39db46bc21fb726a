// The process on POSIX systems: arguments are bytes already, streams are never translated.
#include <signal.h>
#include <unistd.h>

#include <iterator>

#include "cli/process.h"

namespace qvr::cli {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
volatile sig_atomic_t pending = 0;
struct sigaction saved[std::size(kSignals)] {};

}  // namespace

DeferredSignals::DeferredSignals() {
  struct sigaction deferred {};
  deferred.sa_handler = [](int signal) {
    // The first signal wins: SIGTERM after SIGINT still leaves SIGINT to be raised at the end.
    if (pending == 0) pending = signal;
  };
  sigemptyset(&deferred.sa_mask);
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  // Cleared before the handlers go in, so that a signal arriving during the loop is not wiped out.
  pending = 0;
  for (size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], kSignals[i] == SIGPIPE ? &ignored : &deferred, &saved[i]);
}

DeferredSignals::~DeferredSignals() {
  // The saved handling must be back before raise, or the signal would land in the deferring
  // handler again.
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &saved[i], nullptr);
  if (pending != 0) raise(pending);
}

bool DeferredSignals::Pending() { return pending != 0; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and skipping one would put the start past the
  // end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareStandardStreams() {}

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool ErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qvr::cli
