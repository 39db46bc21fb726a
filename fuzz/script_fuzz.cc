// Feeds arbitrary bytes to the script reader: every line is split into words and checked as
// a command line, exactly as `qvr run` checks a script before its first command runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(lines, line)) {
    const auto words = qvr::cli::SplitWords(line);
    if (!words || words->empty()) continue;
    for (const auto& word : *words) {
      // A word never holds more than its line did.
      if (word.size() > line.size()) std::abort();
    }
    const qvr::cli::Parsed parsed = qvr::cli::ParseCommandLine(*words, true);
    if (parsed.invocation) (void)qvr::cli::Refusals(*parsed.invocation, false);
    if (parsed.script) std::abort();  // a script never runs another script
  }
  return 0;
}
