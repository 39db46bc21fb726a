// The words of a line of a qvr script, split as a shell splits them (the backslash left alone
// where it separates folders), and written back so that they split the same again.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvr {

// How a line is split into words. Both: blanks separate words, single quotes keep everything
// up to the next single quote, "#" at the start of a word ends the line, quoted and unquoted
// parts next to each other make one word.
enum class Quoting {
  // Double quotes keep everything but backslash escapes of " \ $ and `, and a backslash
  // outside quotes keeps the next character, as a POSIX shell does.
  Posix,
  // A backslash is an ordinary character, as in every Windows path: double quotes, like
  // single ones, keep everything up to the next double quote.
  Windows,
};

// Windows quoting where the system separates folders with a backslash, POSIX quoting elsewhere.
Quoting NativeQuoting();

// The words of one line; nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, Quoting quoting);
std::optional<std::vector<std::string>> SplitWords(const std::string& line);

// The words written back as one line that SplitWords reads as the same words: a word with a
// blank, a quote or another character a shell would read apart is quoted.
std::string JoinWords(const std::vector<std::string>& words, Quoting quoting);
std::string JoinWords(const std::vector<std::string>& words);

}  // namespace qvr
