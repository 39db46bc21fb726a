// Reading qvr scripts: one command per line, words split as a shell splits them, with the
// backslash left alone where it separates folders.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/script_words.h"
#include "cli/invocation.h"

namespace qvr::cli {

// A script's lines are split as the rest of the program splits them.
using qvr::JoinWords;
using qvr::NativeQuoting;
using qvr::Quoting;
using qvr::SplitWords;

// The text of a script file as UTF-8: a UTF-8 byte-order mark is dropped, and a file saved as
// UTF-16 (as some Windows shells save what they write) is converted. Nothing for a file in an
// encoding that cannot be read as text lines, with `problem` saying which.
std::optional<std::string> ScriptText(std::string bytes, std::string& problem);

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
