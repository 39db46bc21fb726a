// The season statistics export: one semicolon-separated line for every rostered player,
// tagged with the season year and the team's abbreviation, in a file named by the year.
#pragma once

#include <cstdint>
#include <string>

#include "data/file_keeper.h"

namespace qvr {

// "2002.skv" for 2002; a negative year keeps its minus sign.
std::string SeasonStatsFileName(int32_t year);

// Writes the line of every filled slot of the roster `path` to `outputPath`. The team file
// and the roster are opened before the output file is created; `keeper` keeps an earlier file
// of its name.
void ExportSeasonStats(const std::string& path, int32_t year, const std::string& outputPath, FileKeeper& keeper);

}  // namespace qvr
