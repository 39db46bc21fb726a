// Reading qvr scripts: one command per line, words split as a shell splits them, with the
// backslash left alone where it separates folders.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/invocation.h"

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

// The words written back as one line that SplitWords reads as the same words: a word with a
// blank, a quote or another character a shell would read apart is quoted.
std::string JoinWords(const std::vector<std::string>& words, Quoting quoting);
std::string JoinWords(const std::vector<std::string>& words);

// One command of a script, checked and ready to run.
struct ScriptCommand {
  std::string location;  // "season.qvr:2": the script as named, and the line
  std::string text;      // the command as written, without its comment
  Invocation invocation;
  // How the person finds it again: "season.qvr:2: zero-hits league/missing.ros".
  std::string Where() const { return location + ": " + text; }
};

// A script is a page of commands: anything near this size is not one.
inline constexpr uint64_t kMostScriptBytes = uint64_t{16} << 20;

// Reads the script at `path` and checks every line as a command line, with open questions
// refused when there is no `terminal` to ask them on; then, when every line is right, the files
// of every line as the plans of the lines before it leave them (FileProblemsAhead). Nothing
// when the script cannot be read or any line is refused; `err` then says why, naming each line
// refused. Only a regular file is read, and nothing is ever waited on.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path, bool terminal, std::ostream& err);

}  // namespace qvr::cli
