// Reading qvr scripts: one command per line, words split as a shell splits them, with the
// backslash left alone where it separates folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvr::cli {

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

// The text of a script file as UTF-8: a UTF-8 byte-order mark is dropped, and a file saved as
// UTF-16 (as some Windows shells save what they write) is converted. Nothing for a file in an
// encoding that cannot be read as text lines, with `problem` saying which.
std::optional<std::string> ScriptText(std::string bytes, std::string& problem);

// The words of one line; nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, Quoting quoting);
std::optional<std::vector<std::string>> SplitWords(const std::string& line);

}  // namespace qvr::cli
