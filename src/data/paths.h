// How one league file's path is found from another's: same folder, same base name. Folders
// are separated as the system separates them ("/", and on Windows "\" too, with drive letters
// and network shares).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qvr {

// The kinds of league file, each known by its extension. Numbered from 1: the open-file
// dialogs' lists of file types follow this order.
enum class LeagueFileKind { Roster = 1, Team = 2, Database = 3 };

// The extension of a league file of that kind, with its dot: ".ros", ".tms", ".drs".
constexpr const char* ExtensionOf(LeagueFileKind kind) {
  switch (kind) {
    case LeagueFileKind::Roster: return ".ros";
    case LeagueFileKind::Team: return ".tms";
    case LeagueFileKind::Database: break;
  }
  return ".drs";
}

// The kind of league file that the extension of `path`'s file name names, in any case
// ("LEAGUE.ROS" is a roster); nothing for any other name.
std::optional<LeagueFileKind> KindOfName(const std::string& path);

// Replaces everything from the last "." of the file name part of `path` (the part after the
// last folder separator or drive colon) by `extension` (which brings its own "."); a file
// name without "." gets `extension` appended. An empty `extension` removes the old one.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

// The league file of `path`'s base name that has `extension` (".ros", ".tms" or ".drs"):
// ReplaceExtension's name, or where nothing is there and the folder holds that name in another
// case only (a league copied from a system that ignores case), the name in that case.
std::string LeagueFileOf(const std::string& path, const std::string& extension);

// The folder part of a path, "." when it has none; a root ("/", "C:\") stays whole.
std::string FolderOfPath(const std::string& path);

// `name` inside `folder`, joined with the separator the folder is written with.
std::string JoinPath(const std::string& folder, const std::string& name);

// The file name part of a path: what follows its folder.
std::string FileNameOfPath(const std::string& path);

// The standard library's path for a name as the program holds it (UTF-8), and back. A plain
// string would be read in another code page on Windows.
std::filesystem::path LibraryPath(const std::string& path);
std::string PathText(const std::filesystem::path& path);

}  // namespace qvr
