// The league's memory beside its files: the journal of its changes and its kept seasons, in
// one folder of plain files that a person can read, hidden from a file browser's first view.
#pragma once

#include <string>

namespace qvr {

inline constexpr const char* kMemoryFolderName = ".qvrstuff";

// The memory folder of the league whose files are in `leagueFolder`, made or not.
std::string MemoryFolderOf(const std::string& leagueFolder);

// Makes `part` (such as "changes" or "seasons") inside the league's memory folder, and the
// memory folder itself where it is missing: hidden on Windows, as its dot hides it elsewhere.
// Gives the path of `part`. Failures throw FileError.
std::string MakeMemoryFolder(const std::string& leagueFolder, const std::string& part);

}  // namespace qvr
