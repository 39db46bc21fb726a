// What the command line takes from the process it runs in: its arguments as UTF-8, standard
// streams that pass bytes through as they are, which of them are terminals, and signals held
// back while work that must clean up after itself runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qvr::os {
class InterruptsHeld;
}

namespace qvr::cli {

// The arguments after the program's name, as UTF-8 whatever the system hands over.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Readies standard output and standard error to carry the program's bytes unchanged (no line
// end is translated) and to show UTF-8 correctly on a console. Call before anything is printed.
void PrepareStandardStreams();

// Whether standard input, or standard error, is a terminal a person types at or reads.
bool InputIsTerminal();
bool ErrorIsTerminal();

// While one lives, a signal (or on Windows a Ctrl+C or Ctrl+Break) that would end the process
// waits until it goes, and a closed output pipe only makes the rest of the output go nowhere:
// what the work made, such as a preview's copies, is never left behind. Long work asks
// Pending() as it goes and stops early, so that the signal ends the program promptly. One at
// a time.
class DeferredSignals {
 public:
  DeferredSignals();
  ~DeferredSignals();

  // Whether a signal came that is waiting to end the program.
  static bool Pending();
  DeferredSignals(const DeferredSignals&) = delete;
  DeferredSignals& operator=(const DeferredSignals&) = delete;

 private:
  std::unique_ptr<os::InterruptsHeld> held_;
};

}  // namespace qvr::cli
