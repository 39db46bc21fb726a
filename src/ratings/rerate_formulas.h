// What one skill of a roster player becomes after a season: the class of the skill, his age,
// the skill's level and his share of the season, mixed with random draws in a fixed order.
#pragma once

#include <cstdint>

#include "data/random.h"
#include "data/records.h"
#include "ratings/rerate_context.h"

namespace qvr {

// The change from the main statistics and the one from the second statistics block.
struct TChangePair {
  float Change1 = 0;
  float Change2 = 0;
};

enum class SkillClass { N, P, O, D, None };

// Skills 1..11 each have a class; 12 and 13 (and anything else) have none.
SkillClass SkillClassOf(int skill);

TChangePair ClassOChange(const TRerateContext& context, Random& random);
TChangePair ClassPChange(const TRerateContext& context, int skill, Random& random);
TChangePair GoalieClassOChange(const TRosPlayer& player, const TRerateContext& context, Random& random);

// The skill value a change pair leads to (not below 0, not above what a byte holds).
uint8_t ApplyChangePair(const TChangePair& pair, const TRerateContext& context, Random& random);

// The new value of skill 1..11. The record is not changed; the caller stores the result and
// caps it. Any other skill number comes back unchanged, without a draw.
uint8_t RerateSkill(const TRosPlayer& player, int skill, uint8_t gamesPerSeason, Random& random);
// The same with the player's half of the context (MakePlayerContext) worked out already.
uint8_t RerateSkill(const TRosPlayer& player, int skill, const TRerateContext& playerContext, Random& random);

// What a season adds to Experience (12) or Leadership (13): 0 to 6.
uint8_t ExperienceLeadershipBonus(const TRosPlayer& player, int skill, Random& random);

}  // namespace qvr
