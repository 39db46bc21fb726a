// What a league file holds, for the person: a roster team by team, a database, or the teams of
// a team file, as tables that fit a terminal of 100 columns; or every field of every record as JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "examine/league_file.h"
#include "examine/output.h"

namespace qvr::examine {

inline constexpr size_t kTerminalWidth = 100;

// `team` (from 1) narrows a roster to that team; `teams` names a roster's teams.
void WriteShowTable(const LeagueFile& file, const std::optional<std::vector<TeamLabel>>& teams,
                    std::optional<size_t> team, Output& out);
void WriteShowJson(const LeagueFile& file, const std::optional<std::vector<TeamLabel>>& teams,
                   std::optional<size_t> team, Output& out);

// Reads the file (and a roster's team file) and writes it as a table or as JSON. A failure to
// read, or a team the roster does not have, throws FileError.
void Show(const std::string& path, RecordKind kind, std::optional<size_t> team, bool json, Output& out);

}  // namespace qvr::examine
