/*
 * Reads league files whole and finds the team names that belong to a roster, by way of the team
 * file with the same base name. ReadTeamLabels keeps names as raw bytes; TeamTitle trims and
 * escapes one only when it is shown.
 */
#include "examine/league_file.h"

#include <cstring>

#include "data/os_file.h"
#include "data/paths.h"
#include "data/records.h"
#include "data/text.h"
#include "data/whole_file.h"
#include "examine/display_text.h"

namespace qvr::examine {

std::vector<uint8_t> ReadFileBytes(const std::string& path) { return ReadWholeFileBytes(path); }

namespace {

bool Exists(const std::string& path) { return os::Examine(path).kind != os::Kind::Missing; }

}  // namespace

LeagueFile ReadLeagueFile(const std::string& path, RecordKind kind) { return {path, kind, ReadFileBytes(path)}; }

std::optional<std::vector<TeamLabel>> ReadTeamLabels(const std::string& path) {
  const std::string teamPath = LeagueFileOf(path, ".tms");
  // Only a missing file gives nothing; whatever else stands there goes on to the read, whose
  // failure reaches the caller.
  if (!Exists(teamPath)) return std::nullopt;
  const LeagueFile file = ReadLeagueFile(teamPath, RecordKind::Team);
  std::vector<TeamLabel> teams;
  teams.reserve(file.count());
  for (size_t i = 0; i < file.count(); ++i) {
    TTmsTeam team;
    std::memcpy(&team, file.record(i), sizeof team);
    teams.push_back({RawText(team.TeamName, sizeof team.TeamName), RawText(team.TeamAbbrev, sizeof team.TeamAbbrev)});
  }
  return teams;
}

std::string TeamTitle(const std::optional<std::vector<TeamLabel>>& teams, size_t team) {
  std::string title = "Team " + std::to_string(team);
  // Team 3 is entry 2. Number 0, or one past the list, keeps the bare title, as does a blank name.
  if (teams && team >= 1 && team <= teams->size()) {
    const std::string name = TrimmedText((*teams)[team - 1].name);
    if (!name.empty()) title += " " + DisplayText(name);
  }
  return title;
}

}  // namespace qvr::examine
