// The season statistics export: one semicolon-separated line for every rostered player,
// tagged with the season year and the team's abbreviation, in a file named by the year.
#pragma once

#include <cstdint>
#include <string>

namespace qvr {

// "2002.skv" for 2002; a negative year keeps its minus sign.
std::string SeasonStatsFileName(int32_t year);

// Writes the line of every filled slot of the roster `path` to `outputPath`. The team file
// and the roster are opened before the output file is created.
void ExportSeasonStats(const std::string& path, int32_t year, const std::string& outputPath);

}  // namespace qvr
