// qvr: every button of the window as a command, for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/process.h"

int main(int argc, char** argv) {
  qvr::cli::PrepareStandardStreams();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args = qvr::cli::ProgramArguments(argc, argv);
  qvr::cli::Console console{std::cout, std::cerr, std::cin, qvr::cli::InputIsTerminal(), qvr::cli::ErrorIsTerminal()};
  return qvr::cli::RunQvr(args, console);
}
