/*
 * Looks through the folder of the first chosen file for rosters with a team file beside them, and
 * gives a path only when exactly one is left. None or several come back as a problem text with an
 * empty path.
 */
#include "app/league_files.h"

#include "app/flow.h"
#include "data/file_error.h"
#include "data/os_file.h"
#include "data/paths.h"

namespace qvr {

namespace {

bool IsRegularFile(const std::string& path) { return os::Examine(path).kind == os::Kind::Regular; }

std::string Listed(const std::vector<std::string>& paths) {
  std::string list;
  for (const std::string& path : paths) list += (list.empty() ? "" : ", ") + path;
  return list;
}

}  // namespace

FoundFile LeagueRosterBeside(const std::vector<std::string>& chosen) {
  // Without a chosen file the current folder is searched.
  const std::string folder = chosen.empty() ? std::string(".") : FolderOfPath(chosen.front());
  std::vector<std::string> rosters;
  try {
    if (os::Examine(folder).kind == os::Kind::Folder) {
      for (const std::string& name : os::FolderEntries(folder)) {
        if (KindOfName(name) != FileType::Roster || os::IsTemporaryName(name)) continue;
        const std::string roster = JoinPath(folder, name);
        if (IsRegularFile(roster) && IsRegularFile(TeamFileOf(roster))) rosters.push_back(roster);
      }
    }
  } catch (const FileError& error) {
    // A folder that cannot be listed becomes a problem text too, and rosters found before the
    // failure are dropped.
    return {{}, "the league's roster cannot be looked for in " + folder + ": " + error.text()};
  }
  if (rosters.size() == 1) return {rosters.front(), {}};
  if (rosters.empty()) return {{}, "no roster in " + folder + " has a team file (.tms) of its base name"};
  return {{}, std::to_string(rosters.size()) + " rosters in " + folder +
                  " have a team file (.tms) of their base name: " + Listed(rosters)};
}

}  // namespace qvr
