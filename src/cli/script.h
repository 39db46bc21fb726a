// Reading qvr scripts: one command per line, words split as a shell splits them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvr::cli {

// Splits one line into words: blanks separate them, single quotes keep everything,
// double quotes keep everything but backslash escapes of " \ $ and `, a backslash outside
// quotes keeps the next character, and "#" at the start of a word ends the line.
// Nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitWords(const std::string& line);

}  // namespace qvr::cli
