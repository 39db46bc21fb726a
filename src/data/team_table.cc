/*
 * Walks the team file to its end and copies two text fields of each record, so a record's position
 * in the file becomes its index in the table.
 */
#include "data/team_table.h"

#include "data/paths.h"
#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

TeamTable LoadTeamTable(const std::string& path) {
  RecordReader file(LeagueFileOf(path, ".tms"), kTmsRecordSize);
  TeamTable table;
  table.reserve(file.count());
  while (!file.AtEnd()) {
    TTmsTeam team;
    file.Read(team);
    table.push_back({RawText(team.TeamName, sizeof team.TeamName), RawText(team.TeamAbbrev, sizeof team.TeamAbbrev)});
  }
  return table;
}

}  // namespace qvr
