// The process on POSIX systems: arguments are bytes already, streams are never translated.
#include <unistd.h>

#include "cli/process.h"

namespace qvr::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareStandardStreams() {}

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool ErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qvr::cli
