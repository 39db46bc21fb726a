// qvr: every button of the window as a command, for scripts.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/process.h"
#include "data/interrupts.h"

namespace {

// The runtime ends the program through here when memory ran out where no handler of ours can
// catch it: while the program's static objects are made, or when not even the bad_alloc to
// throw could be made (then no exception is active at all). The message needs no memory of
// its own: standard error is not buffered.
[[noreturn]] void EndOnTermination() {
  bool outOfMemory = !std::current_exception();
  if (!outOfMemory) {
    try {
      std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (...) {
    }
  }
  if (outOfMemory) {
    std::fputs("Not enough memory.\n", stderr);
    std::_Exit(1);
  }
  std::abort();
}

struct TerminationHandled {
  TerminationHandled() { std::set_terminate(EndOnTermination); }
};
// Made before every other static object of the program, the command-line library's among
// them, whose making may already run out of memory.
__attribute__((init_priority(101))) const TerminationHandled terminationHandled;

}  // namespace

int main(int argc, char** argv) {
  // Everything that may allocate is inside the guard: under a tight memory limit even the
  // arguments may not fit, and that too ends in words and a status.
  return qvr::cli::RunGuarded(
      [&] {
        qvr::cli::PrepareStandardStreams();
        qvr::os::CatchInterrupts();
        std::ios::sync_with_stdio(false);
        const std::vector<std::string> args = qvr::cli::ProgramArguments(argc, argv);
        qvr::cli::Console console{std::cout, std::cerr, std::cin, qvr::cli::InputIsTerminal(),
                                  qvr::cli::ErrorIsTerminal()};
        return qvr::cli::RunQvr(args, console);
      },
      std::cerr);
}
