// Feeds arbitrary bytes to the script reader: the text is decoded as its byte-order mark says,
// then every line is split into words and checked as a command line, exactly as `qvr run`
// checks a script before its first command runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  const auto text = qvr::cli::ScriptText(std::string(reinterpret_cast<const char*>(data), size), problem);
  if (!text) {
    if (problem.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::istringstream lines(*text);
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
