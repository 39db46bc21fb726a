// The process on POSIX systems: arguments are bytes already, streams are never translated.
#include <signal.h>
#include <unistd.h>

#include <iterator>
#include <memory>

#include "cli/process.h"
#include "data/interrupts.h"

namespace qvr::cli {

namespace {

struct sigaction savedPipe {};

}  // namespace

// Held as the journal's changes hold them, with a closed pipe ignored as well.
DeferredSignals::DeferredSignals() : held_(std::make_unique<os::InterruptsHeld>()) {
  os::CatchInterrupts();
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  sigaction(SIGPIPE, &ignored, &savedPipe);
}

DeferredSignals::~DeferredSignals() { sigaction(SIGPIPE, &savedPipe, nullptr); }

bool DeferredSignals::Pending() { return os::InterruptNoted(); }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and skipping one would put the start past the
  // end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareStandardStreams() {}

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool ErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qvr::cli
