/*
 * Runs a command through cli::RunQvr with string streams in place of the terminal, then hands back
 * its status and both outputs.
 */
#include "qvr_run.h"

#include <sstream>

#include "cli/command_line.h"

namespace qvr::test {

std::string LastLine(const std::string& text) {
  // Skips trailing newlines first, so "a\nb\n\n" gives "b"; a text of newlines alone gives "".
  const auto end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const auto newline = text.find_last_of('\n', end);
  const size_t start = newline == std::string::npos ? 0 : newline + 1;
  return text.substr(start, end - start + 1);
}

std::string QvrResult::LastErrorLine() const { return LastLine(err); }

QvrResult Qvr(const std::vector<std::string>& args, bool inTerminal, const std::string& typed, bool errTerminal) {
  std::ostringstream out, err;
  std::istringstream in(typed);
  cli::Console console{out, err, in, inTerminal, errTerminal};
  const int status = cli::RunQvr(args, console);
  return {status, out.str(), err.str()};
}

}  // namespace qvr::test
