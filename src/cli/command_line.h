// The qvr command line: parsing a command into an invocation and running it, alone or as
// the lines of a script.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/invocation.h"

namespace qvr::cli {

// Where a run reads and writes, and which of its streams are terminals.
struct Console {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  bool inTerminal = false;   // open questions may be asked on `in`
  bool errTerminal = false;  // a progress bar may be drawn on `err`
};

// `args` without the program name. In a script, `run` itself is refused.
Parsed ParseCommandLine(const std::vector<std::string>& args, bool inScript = false);

// Why an invocation cannot run as given: open questions with no terminal to ask them on, or
// refused input texts. Empty when it can run.
std::string Refusals(const Invocation& invocation, bool terminal);

// Lines as qvr says them on standard error: each begins with "qvr: ", then `where` (a script's
// "season.qvr:2: "), then the line without a "qvr: " of its own.
std::string ErrorLines(const std::string& lines, const std::string& where = {});

struct ScriptCommand;

// How a run of commands is made: the command its changes are marked with in the journal, so
// that they are taken back as one ("qvr run season.qvr"), and the flags given for all of them.
struct ScriptRun {
  std::string command;
  bool noWait = false;
  bool noJournal = false;
  bool quiet = false;
  bool echo = false;  // each command printed on standard output before it runs
  uint32_t randomFrom = 0;          // where the run's random sequence starts
  uint32_t* randomLeft = nullptr;   // where it ended, once every command ran
};

// Runs commands already checked whole, as the lines of one script: the open questions of all of
// them asked first on a terminal, then each in turn until one fails, whose status it gives; the
// lines cancelled or answered No are said last.
int RunCommands(std::vector<ScriptCommand>& commands, const ScriptRun& run, Console& console);

// Runs `run` and gives its status; any failure that is not a file's ends it with one line on
// `err` and status 1, never with an abort.
int RunGuarded(const std::function<int()>& run, std::ostream& err);

// The whole program: parses `args`, runs the command or script, and returns the exit status.
int RunQvr(const std::vector<std::string>& args, Console& console);

}  // namespace qvr::cli
