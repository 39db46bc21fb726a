// A kept season read back: its teams and roster slots as they were at the season's end. Its
// files are read-only, so they are opened for reading only.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"
#include "seasons/kept_seasons.h"
#include "seasons/season_winners.h"

namespace qvr::seasons {

struct SeasonRecords {
  std::string label;
  std::vector<TTmsTeam> teams;
  std::vector<TRosPlayer> roster;
  std::string problem;  // why the season could not be read whole; empty when it was
  // The rules it was played under: the first scoring for a season kept before rules were kept.
  SeasonRules rules;
  std::string rulesProblem;  // why a line of its rules could not be read; empty when all could
  // The award winners the league entered for it; none when it entered none.
  std::vector<Winner> winners;
  std::string winnersProblem;  // why they could not all be read; empty when they could
};

// Reads the team file, roster, rules and winners of `season`. A season without its team file or roster
// is read as far as it goes and says so in `problem`; a file that is there but cannot be read
// throws FileError.
SeasonRecords ReadKeptSeason(const KeptSeason& season);

// The whole records of a file's bytes; the bytes after the last whole one are no record.
template <class Record>
std::vector<Record> RecordsOf(const std::string& bytes);

}  // namespace qvr::seasons
