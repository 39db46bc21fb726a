// A league with a history for the site's tests: the sample league through three seasons kept
// as a commissioner keeps them, with players whose careers the tests follow; and what such
// leagues are made with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

namespace qvr::test {

// Pat plays every season for the first team; Quinn plays the first for the second team, is
// gone in the second, and is back in the third with the third team.
inline constexpr const char* kPat = "Pat Unique";
inline constexpr const char* kQuinn = "Quinn Backagain";
inline constexpr uint8_t kPatGames[] = {80, 70, 75}, kPatGoals[] = {30, 20, 10}, kPatAssists[] = {20, 25, 5};
inline constexpr uint8_t kQuinnGoals[] = {7, 0, 9};

// The name of `p` as the roster stores it: the text, then blanks to its 22 bytes.
void SetName(TRosPlayer& p, const std::string& name);
// Runs qvr as a script would; a command that fails throws, with what it said.
void RunQvr(const std::vector<std::string>& args);

// Writes the league into the existing `folder`, its seasons kept as 2024, 2025 and 2026, and
// gives the path of its roster. A player named with markup plays for the fourth team.
std::string WriteLeagueWithHistory(const std::string& folder);

}  // namespace qvr::test
