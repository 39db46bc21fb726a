#include "data/team_table.h"

#include "data/paths.h"
#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

TeamTable LoadTeamTable(const std::string& path) {
  RecordFile file = OpenRecordFile(ReplaceExtension(path, ".tms"), kTmsRecordSize);
  TeamTable table;
  table.reserve(file.count());
  while (!AtEnd(file)) {
    TTmsTeam team;
    ReadRecord(file, team);
    table.push_back({RawText(team.TeamName, sizeof team.TeamName), RawText(team.TeamAbbrev, sizeof team.TeamAbbrev)});
  }
  CloseRecordFile(file);
  return table;
}

}  // namespace qvr
