#include "seasons/season_records.h"

#include <cstring>

#include "data/paths.h"
#include "data/whole_file.h"

namespace qvr::seasons {

template <class Record>
std::vector<Record> RecordsOf(const std::string& bytes) {
  std::vector<Record> records(bytes.size() / sizeof(Record));
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
  return records;
}

template std::vector<TTmsTeam> RecordsOf<TTmsTeam>(const std::string&);
template std::vector<TRosPlayer> RecordsOf<TRosPlayer>(const std::string&);

SeasonRecords ReadKeptSeason(const KeptSeason& season) {
  SeasonRecords records{season.label, {}, {}, {}};
  if (season.files.teams.empty() || season.files.roster.empty()) {
    records.problem = "Season " + season.label + " is kept without its " +
                      (season.files.roster.empty() ? "roster" : "team file") + ".";
    return records;
  }
  records.teams = RecordsOf<TTmsTeam>(*ReadWholeFile(season.files.teams));
  records.roster = RecordsOf<TRosPlayer>(*ReadWholeFile(season.files.roster));
  return records;
}

}  // namespace qvr::seasons
