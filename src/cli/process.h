// What the command line takes from the process it runs in: its arguments as UTF-8, standard
// streams that pass bytes through as they are, and which of them are terminals.
#pragma once

#include <string>
#include <vector>

namespace qvr::cli {

// The arguments after the program's name, as UTF-8 whatever the system hands over.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Readies standard output and standard error to carry the program's bytes unchanged (no line
// end is translated) and to show UTF-8 correctly on a console. Call before anything is printed.
void PrepareStandardStreams();

// Whether standard input, or standard error, is a terminal a person types at or reads.
bool InputIsTerminal();
bool ErrorIsTerminal();

}  // namespace qvr::cli
