// Runs qvr in-process as a script would call it and keeps what it printed, for the tests of
// the commands.
#pragma once

#include <string>
#include <vector>

namespace qvr::test {

struct QvrResult {
  int status = 0;
  std::string out;
  std::string err;
  // The last line of standard error, where a file failure's text stands.
  std::string LastErrorLine() const;
};

// `typed` is what the person types when `inTerminal`; `errTerminal` lets the progress bar draw.
QvrResult Qvr(const std::vector<std::string>& args, bool inTerminal = false, const std::string& typed = "",
              bool errTerminal = false);

// The last non-empty line of `text`.
std::string LastLine(const std::string& text);

}  // namespace qvr::test
