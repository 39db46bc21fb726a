#include "seasons/season_records.h"

#include <cstring>

#include "data/os_file.h"
#include "data/paths.h"
#include "data/whole_file.h"
#include "seasons/season_label.h"

namespace qvr::seasons {

template <class Record>
std::vector<Record> RecordsOf(const std::string& bytes) {
  std::vector<Record> records(bytes.size() / sizeof(Record));
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
  return records;
}

template std::vector<TTmsTeam> RecordsOf<TTmsTeam>(const std::string&);
template std::vector<TRosPlayer> RecordsOf<TRosPlayer>(const std::string&);

namespace {

// The whole records of the file at `path`, read straight into them: no copy of the whole file
// is made on the way. Read to the end rather than to the size seen, which may change under us.
template <class Record>
std::vector<Record> WholeRecordsOf(const std::string& path) {
  uint64_t size = 0;
  os::File file = os::OpenForReading(path, size);
  // A record more than the size seen, so that the end is found without growing.
  std::vector<Record> records(static_cast<size_t>(size / sizeof(Record)) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == records.size() * sizeof(Record)) records.resize(records.size() + 1024);
    char* const bytes = reinterpret_cast<char*>(records.data());
    const size_t got = file.Read(bytes + filled, records.size() * sizeof(Record) - filled, path);
    if (got == 0) break;
    filled += got;
  }
  records.resize(filled / sizeof(Record));
  return records;
}

}  // namespace

SeasonRecords ReadKeptSeason(const KeptSeason& season) {
  SeasonRecords records{season.label, {}, {}, {}, {}, {}, {}, {}};
  if (!season.rules.empty()) {
    // A few lines; anything larger is no file of ours.
    const std::optional<std::string> text = ReadWholeFile(season.rules, 64 * 1024);
    if (text) records.rules = ReadRulesText(*text, records.rulesProblem);
    else records.rulesProblem = std::string(kRulesFile) + " is too large to be its rules";
  }
  if (!season.winners.empty()) {
    const std::optional<std::string> text = ReadWholeFile(season.winners, 64 * 1024);
    if (text) records.winners = ReadWinnersText(*text, records.winnersProblem);
    else records.winnersProblem = std::string(kWinnersFile) + " is too large to be its winners";
  }
  if (season.files.teams.empty() || season.files.roster.empty()) {
    records.problem = SeasonNamed(season.label) + " is kept without its " +
                      (season.files.roster.empty() ? "roster" : "team file") + ".";
    return records;
  }
  records.teams = WholeRecordsOf<TTmsTeam>(season.files.teams);
  records.roster = WholeRecordsOf<TRosPlayer>(season.files.roster);
  return records;
}

}  // namespace qvr::seasons
