// The seasons a league keeps in .qvrstuff/seasons/LABEL/ beside its files: read-only copies of
// each season's end, which the simulator writing the live files in place never reaches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "seasons/season_rules.h"

namespace qvr::seasons {

inline constexpr const char* kSeasonsPart = "seasons";

// The files a season is made of.
struct SeasonFiles {
  std::string roster;
  std::string teams;
  std::optional<std::string> database;  // where the league has one
};

// What keeping the season of `file` copies: the roster of its base name, its team file, and its
// database when one is there.
SeasonFiles FilesOfSeason(const std::string& file);

struct KeptSeason {
  std::string label;
  std::string folder;
  SeasonFiles files;  // a roster or team file the folder lacks is empty
  std::string rules;  // the file of its rules; empty for a season kept before they were kept
  std::string winners;  // the file of the award winners the league chose; empty: none entered
};

// The folder that holds the kept seasons of the league whose files are in `leagueFolder`, and
// the folder of one season there; neither is made.
std::string SeasonsFolderOf(const std::string& leagueFolder);
std::string SeasonFolderOf(const std::string& leagueFolder, const std::string& label);

// Whether the league keeps a season of that label.
bool IsKept(const std::string& leagueFolder, const std::string& label);

// Every season the league keeps, in season order (SeasonBefore); none when nothing is kept.
// Failures throw FileError.
std::vector<KeptSeason> KeptSeasons(const std::string& leagueFolder);

// Keeps `files` as season `label` of the league in `leagueFolder`, with the rules it was played
// under beside them (kRulesFile). The copies are made in a new folder and given the label in one
// step, so that a season is kept whole or not at all; a season kept under the label already is
// replaced only with `replace`, and is never lost on the way. Only for a league whose folder's
// lock is held. Failures throw FileError.
// With `winners`, a copy of that file is kept with them as the season's kWinnersFile.
void KeepSeason(const std::string& leagueFolder, const SeasonFiles& files, const std::string& label, bool replace,
                const SeasonRules& rules = {}, const std::string& winners = {});

// Gives the season kept as `label` a copy of `winners` as its kWinnersFile, in the place of the
// one it has: the only file of a kept season that is ever put there again, since the league
// votes after the season's end, and so the only one that is not read-only. The copy is made
// beside it and takes the name in one step.
void KeepWinners(const std::string& leagueFolder, const std::string& label, const std::string& winners);

// The file that KeepWinners reads: the winners of one season, a few lines. Its text when it
// can be read as winners, else FileError saying which line cannot.
std::string CheckedWinnersText(const std::string& winners);

// "Season 2026 is kept already", the failure of keeping a season twice without `replace`.
std::string KeptAlreadyText(const std::string& label);

}  // namespace qvr::seasons
