/*
 * Compares OverallRating with results worked by hand for forwards, defencemen and goalies. The
 * helpers turn a position and 13 skill values into a player, either all alike or with a single
 * skill set, so that one weight can be seen alone. The table covers typical players and rounding;
 * the later tests cover the wrap to one byte and the choice between the two sets of defence
 * weights.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/rating.h"
#include "fixtures.h"

namespace qvr {
namespace {

TRosPlayer WithSkills(uint8_t position, const std::array<uint8_t, 13>& skills) {
  TRosPlayer p = test::Player("Rated", position);
  // Skill counts from 1 and the array from 0.
  for (int k = 1; k <= 13; ++k) p.Skill(k) = skills[k - 1];
  return p;
}

std::array<uint8_t, 13> All(uint8_t value) {
  std::array<uint8_t, 13> skills;
  skills.fill(value);
  return skills;
}

// The braces set the other twelve skills to zero.
std::array<uint8_t, 13> Only(int skill, uint8_t value) {
  std::array<uint8_t, 13> skills{};
  skills[skill - 1] = value;
  return skills;
}

TEST(OverallRating, WorkedExamples) {
  // In the two winger cases the weighted means are 2.5 and 3.5. Halves go to the even neighbour,
  // giving 2 and 4, and the added 5 makes 7 and 9.
  const struct {
    const char* what;
    uint8_t position;
    std::array<uint8_t, 13> skills;
    int want;
  } cases[] = {
      {"centre, all 50", 0, All(50), 55},
      {"defenceman, all 50 (equal sums: offensive)", 3, All(50), 55},
      {"goalie, all 50", 4, All(50), 48},
      {"skater, all 99", 1, All(99), 104},
      {"defenceman, all 99", 3, All(99), 104},
      {"goalie, all 99", 4, All(99), 95},
      {"defensive defenceman", 3, {60, 70, 80, 75, 65, 55, 70, 50, 45, 85, 40, 30, 35}, 70},
      {"goalie", 4, {70, 80, 50, 60, 55, 50, 75, 40, 70, 0, 0, 60, 50}, 66},
      {"goalie, defence and scoring ignored", 4, {70, 80, 50, 60, 55, 50, 75, 40, 70, 99, 99, 60, 50}, 66},
      {"winger, half rounds down to even", 1, Only(12, 170), 7},
      {"winger, half rounds up to even", 2, Only(13, 238), 9},
      {"position 7 rates as a forward", 7, All(50), 55},
      {"all zero skater", 0, All(0), 5},
  };
  for (const auto& c : cases) EXPECT_EQ(OverallRating(WithSkills(c.position, c.skills)), c.want) << c.what;
}

TEST(OverallRating, WrapsToEightBits) {
  // Every skill at 255: a forward's mean is 255, plus 5 gives 260, stored as 4.
  EXPECT_EQ(OverallRating(WithSkills(0, All(255))), 4);
}

TEST(OverallRating, DefenceWeightingFollowsTheStyleSums) {
  // Strength + Defense above Passing + Scoring selects the defensive weights.
  const auto defensive = WithSkills(3, Only(10, 68));  // Defense 68: 13 * 68 / 68 = 13 (+5)
  EXPECT_EQ(OverallRating(defensive), 18);
  const auto offensive = WithSkills(3, Only(11, 68));  // Scoring 68: 11 * 68 / 68 = 11 (+5)
  EXPECT_EQ(OverallRating(offensive), 16);
}

}  // namespace
}  // namespace qvr
