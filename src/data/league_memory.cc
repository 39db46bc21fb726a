/*
 * Works out where a league's memory folder lies and makes it, with one part inside, on demand.
 */
#include "data/league_memory.h"

#include "data/os_file.h"
#include "data/paths.h"

namespace qvr {

std::string MemoryFolderOf(const std::string& leagueFolder) { return JoinPath(leagueFolder, kMemoryFolderName); }

std::string MakeMemoryFolder(const std::string& leagueFolder, const std::string& part) {
  const std::string memory = MemoryFolderOf(leagueFolder);
  // A folder already there keeps whatever visibility it has; a plain file of that name makes
  // CreateFolders throw.
  if (os::Examine(memory).kind != os::Kind::Folder) {
    os::CreateFolders(memory);
    os::HideFolder(memory);
  }
  const std::string inside = JoinPath(memory, part);
  os::CreateFolders(inside);
  return inside;
}

}  // namespace qvr
