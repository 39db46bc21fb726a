// What one skill's rerate depends on: the player's age bracket, the skill's bracket and how
// much of the season (and of the second statistics block) he played.
#pragma once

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

// Brackets of the fixed tables. Values below the first threshold (an age under 17, a skill
// under 25) count as the lowest bracket.
uint8_t AgeBracketOf(int age);
uint8_t SkillBracketOf(int value);

TRerateContext MakeRerateContext(const TRosPlayer& player, uint8_t skill, uint8_t gamesPerSeason);

// The same in two halves: what is the player's alone (his age bracket, his shares of the
// season, his goals against), the same for each of his skills, worked out once; then one
// skill's number, value and bracket on it.
TRerateContext MakePlayerContext(const TRosPlayer& player, uint8_t gamesPerSeason);
TRerateContext WithSkill(TRerateContext playerContext, const TRosPlayer& player, uint8_t skill);

}  // namespace qvr
