// The full roster export: every slot of every team, every field of the record in record
// order, each followed by a semicolon, in a ".csv" file beside the roster.
#pragma once

#include <string>

#include "data/file_keeper.h"

namespace qvr {

// The roster's path with the extension ".csv".
std::string RosterCsvPath(const std::string& path);

// Writes a line for every slot of every team of the roster `path`, empty slots included.
// The team file and the roster are opened before the output file is created; `keeper` keeps
// an earlier file of its name.
void ExportRosterCsv(const std::string& path, FileKeeper& keeper);

}  // namespace qvr
