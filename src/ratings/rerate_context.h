// What one skill's rerate depends on: the player's age bracket, the skill's bracket and how
// much of the season (and of the second statistics block) he played.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/records.h"

namespace qvr {

struct TRerateContext {
  uint8_t AgeBracket = 1;    // 1..6
  uint8_t SkillBracket = 1;  // 1..6
  uint8_t SkillNumber = 0;   // 1..11
  int32_t SkillValue = 0;
  double GamesShare = 0;        // 1.0 from nine tenths of the season on
  double SecondGamesShare = 0;  // not capped
  uint16_t GoalsAgainst = 0;    // 0 when he played no game
  uint16_t SecondGoalsAgainst = 0;
};

// numerator / denominator as a double, 0 when either is 0 (a season of no games has no
// share to give).
double SafeRatio(uint16_t numerator, uint8_t denominator);

namespace detail {

inline constexpr std::array<int, 6> kAgeThreshold = {17, 22, 26, 31, 35, 99};
inline constexpr std::array<int, 6> kSkillThreshold = {25, 62, 71, 81, 87, 100};

constexpr uint8_t BracketOf(int value, const std::array<int, 6>& thresholds) {
  uint8_t bracket = 1;
  for (size_t i = 0; i < thresholds.size(); ++i) {
    if (value >= thresholds[i]) bracket = static_cast<uint8_t>(i + 1);
  }
  return bracket;
}

// The brackets of every value a byte holds, worked out once: a league's development asks for a
// skill's bracket some seventy thousand times.
constexpr std::array<uint8_t, 256> BracketsOf(const std::array<int, 6>& thresholds) {
  std::array<uint8_t, 256> brackets{};
  for (int value = 0; value < 256; ++value) brackets[static_cast<size_t>(value)] = BracketOf(value, thresholds);
  return brackets;
}
inline constexpr std::array<uint8_t, 256> kAgeBrackets = BracketsOf(kAgeThreshold);
inline constexpr std::array<uint8_t, 256> kSkillBrackets = BracketsOf(kSkillThreshold);

inline uint8_t Bracket(int value, const std::array<int, 6>& thresholds, const std::array<uint8_t, 256>& brackets) {
  return value >= 0 && value < 256 ? brackets[static_cast<size_t>(value)] : BracketOf(value, thresholds);
}

}  // namespace detail

// Brackets of the fixed tables. Values below the first threshold (an age under 17, a skill
// under 25) count as the lowest bracket.
inline uint8_t AgeBracketOf(int age) { return detail::Bracket(age, detail::kAgeThreshold, detail::kAgeBrackets); }
inline uint8_t SkillBracketOf(int value) {
  return detail::Bracket(value, detail::kSkillThreshold, detail::kSkillBrackets);
}

TRerateContext MakeRerateContext(const TRosPlayer& player, uint8_t skill, uint8_t gamesPerSeason);

// The same in two halves: what is the player's alone (his age bracket, his shares of the
// season, his goals against), the same for each of his skills, worked out once; then one
// skill's number, value and bracket on it.
TRerateContext MakePlayerContext(const TRosPlayer& player, uint8_t gamesPerSeason);
inline TRerateContext WithSkill(TRerateContext context, const TRosPlayer& player, uint8_t skill) {
  context.SkillNumber = skill;
  context.SkillValue = player.Skill(skill);
  context.SkillBracket = SkillBracketOf(context.SkillValue);
  return context;
}

}  // namespace qvr
