// The ceilings of a development: 96 for a skill rerated one by one, 99 for every rating byte
// of a rewritten file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "data/records.h"

namespace qvr {

// Each of the 13 skills above 95 becomes 96.
inline void CapSkillsAt96(TRosPlayer& player) {
  for (int k = 1; k <= 13; ++k) {
    if (player.Skill(k) > 95) player.Skill(k) = 96;
  }
}

// The 13 skills and ExtraRating, the 14 bytes from Intensity on, at most 99.
inline void CapRatingsAt99(TRosPlayer& player) {
  // Worked on as sixteen bytes, the last two 0, which fill a vector register: every byte of a
  // rewritten database passes here, and one instruction caps them all.
  std::array<uint8_t, 16> ratings{};
  std::memcpy(ratings.data(), &player.Intensity, 14);
  for (uint8_t& rating : ratings) rating = std::min<uint8_t>(rating, 99);
  std::memcpy(&player.Intensity, ratings.data(), 14);
}

// A goalie has no Defense or Scoring.
inline void ClearGoalieSkaterSkills(TRosPlayer& player) {
  if (player.Position == kGoalie) {
    player.Defense = 0;
    player.Scoring = 0;
  }
}

}  // namespace qvr
