// The qvr command line: parsing a command into an invocation and running it, alone or as
// the lines of a script.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/invocation.h"

namespace qvr::cli {

// `args` without the program name. In a script, `run` itself is refused.
Parsed ParseCommandLine(const std::vector<std::string>& args, bool inScript = false);

// The whole program: parses `args`, runs the command or script, and returns the exit status.
// Questions left open are asked through `in` only when `terminal` is true.
int RunQvr(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
           bool terminal);

}  // namespace qvr::cli
