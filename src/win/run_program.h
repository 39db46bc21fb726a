// Running another program as the window's own work: qvr.exe beside this one, its output caught
// whole through one pipe while it runs, without a console window and with nothing to read.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/controller.h"

namespace qvr::win {

// `argument` as one word of a command line that CommandLineToArgvW (and the C runtime) read back
// as it is: quoted where it is empty or holds a blank or a quote, its backslashes doubled only
// where they stand before a quote.
std::wstring QuotedArgument(std::wstring_view argument);

// The program `name` in the folder of this program's own executable.
std::wstring BesideThisProgram(std::wstring_view name);

// Runs `program` with `args` (UTF-8) and waits for its end: its standard output and standard
// error as they came, read while it runs, and its exit code; -1 and why where it could not be
// started. Messages for the calling thread's windows are dispatched meanwhile, so that they
// are painted; their input is the caller's to block.
WindowFace::ProgramResult RunProgram(const std::wstring& program, const std::vector<std::string>& args);

}  // namespace qvr::win
