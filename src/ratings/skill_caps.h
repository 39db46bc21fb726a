// The ceilings of a development: 96 for a skill rerated one by one, 99 for every rating byte
// of a rewritten file.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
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

// The sixteen bytes from Reserved30 on: Reserved30, Condition, the 13 skills and ExtraRating.
// Worked on together they fill a vector register, and in a database record they are the
// third sixteen of its bytes, as a copy of the record moves them: a copy right after an edit
// of them takes the edited bytes from that one store.
inline constexpr size_t kRatingBlockOffset = offsetof(TRosPlayer, Reserved30);
static_assert(offsetof(TRosPlayer, Intensity) == kRatingBlockOffset + 2 &&
              offsetof(TRosPlayer, ExtraRating) == kRatingBlockOffset + 15);
using RatingBlock = std::array<uint8_t, 16>;

inline RatingBlock LoadRatingBlock(const TRosPlayer& player) {
  RatingBlock block;
  std::memcpy(block.data(), reinterpret_cast<const uint8_t*>(&player) + kRatingBlockOffset, block.size());
  return block;
}

inline void StoreRatingBlock(TRosPlayer& player, const RatingBlock& block) {
  std::memcpy(reinterpret_cast<uint8_t*>(&player) + kRatingBlockOffset, block.data(), block.size());
}

// The most each byte of the block may be once capped at 99: the two bytes before the ratings
// are no ratings.
inline constexpr RatingBlock kRatingsAt99 = {255, 255, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The 13 skills and ExtraRating, the 14 bytes from Intensity on, at most 99.
inline void CapRatingsAt99(TRosPlayer& player) {
  // Every byte of a rewritten database passes here: one load, one minimum of sixteen bytes
  // and one store.
  RatingBlock block = LoadRatingBlock(player);
  for (size_t k = 0; k < block.size(); ++k) block[k] = std::min(block[k], kRatingsAt99[k]);
  StoreRatingBlock(player, block);
}

// A goalie has no Defense or Scoring.
inline void ClearGoalieSkaterSkills(TRosPlayer& player) {
  if (player.Position == kGoalie) {
    player.Defense = 0;
    player.Scoring = 0;
  }
}

}  // namespace qvr
