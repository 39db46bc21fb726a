#include "ratings/rerate_formulas.h"

#include <array>

#include "data/text.h"
#include "ratings/numeric.h"

namespace qvr {

namespace {

// By skill bracket 1..6 (entry 0 unused).
constexpr std::array<double, 7> kClassOMultiplier = {0.0, 1.4, 1.3, 1.1, 0.8, 0.5, 0.0};
// By skill number; only the class P skills 2..5 read it (entry 0 unused).
constexpr std::array<double, 7> kClassPMultiplier = {0.0, 1.25, 1.15, 1.1, 1.0, 1.0, 0.0};

constexpr std::array<SkillClass, 12> kSkillClass = {
    SkillClass::None,  // no skill 0
    SkillClass::N, SkillClass::P, SkillClass::P, SkillClass::P, SkillClass::P, SkillClass::N,
    SkillClass::O, SkillClass::O, SkillClass::O, SkillClass::D, SkillClass::O,
};

// The result, 0 to n - 1, is made signed because callers negate it and subtract it.
int Draw(Random& random, uint32_t n) { return static_cast<int>(random.Draw(n)); }

// A positive age draw is scaled by the multiplier and rounded; a negative one stays as drawn.
float Scaled(int v, double multiplier) {
  // With a multiplier of 1.3 a draw of 2 becomes 2.6 and is stored as 3. A multiplier of 0.0 wipes
  // out a gain but leaves a loss at full size.
  if (v <= 0) return static_cast<float>(v);
  return static_cast<float>(Round(Extended(v) * Extended(multiplier)));
}

uint8_t Stored(int64_t value) { return ClampToByte(value); }

}  // namespace

SkillClass SkillClassOf(int skill) {
  return skill >= 1 && skill <= 11 ? kSkillClass[static_cast<size_t>(skill)] : SkillClass::None;
}

// SkillBracket indexes the multiplier table unchecked, so it must lie in 0 to 6.
TChangePair ClassOChange(const TRerateContext& context, Random& random) {
  int v = 0;
  switch (context.AgeBracket) {
    case 1: v = Draw(random, 2) + 1; break;
    case 2: v = Draw(random, 2) + 2; break;
    case 3: v = Draw(random, 2); break;
    case 4: v = -(Draw(random, 4) + 1); break;
    case 5: v = -(Draw(random, 5) + 1); break;
    default: break;  // the oldest bracket neither gains nor loses, and draws nothing
  }
  return {Scaled(v, kClassOMultiplier[context.SkillBracket]), 0.0f};
}

TChangePair ClassPChange(const TRerateContext& context, int skill, Random& random) {
  int v = 0;
  switch (context.AgeBracket) {
    case 1: v = Draw(random, 2) + 2; break;
    case 2: v = Draw(random, 2) + 1; break;
    case 4: v = -(Draw(random, 4) + 1); break;
    case 5: v = -(Draw(random, 5) + 1); break;
    default: break;  // brackets 3 and 6 draw nothing
  }
  // Unlike class O, the multiplier here depends on which skill it is, not on how high the skill
  // stands.
  const double multiplier = skill >= 1 && skill <= 6 ? kClassPMultiplier[static_cast<size_t>(skill)] : 0.0;
  return {Scaled(v, multiplier), 0.0f};
}

TChangePair GoalieClassOChange(const TRosPlayer& player, const TRerateContext& context, Random& random) {
  TChangePair pair;
  // A goalie who hardly played has no statistics to go by.
  if (Extended(context.SecondGamesShare) * 100 < 10 && Extended(context.GamesShare) * 100 < 10) return pair;
  // Brackets 3 and 6 are neither young nor old, so v stays 0 for them and no age draw is made.
  const bool young = context.AgeBracket < 3;
  const bool old = context.AgeBracket == 4 || context.AgeBracket == 5;
  float v = 0;
  if (player.SecondGamesPlayed != 0) {
    if (young) v = static_cast<float>(Draw(random, 2) + 1);
    else if (old) v = -4;
    // Goals per game are compared as whole hundredths: 2.5 a game gives 250 and draws 1 to 3. An
    // old goalie's -4 turns that into -3 to -1.
    const int64_t r = Round(100 * Extended(SafeRatio(context.SecondGoalsAgainst, player.SecondGamesPlayed)));
    if (r < 100) pair.Change2 = static_cast<float>(Draw(random, 6) + 1);  // the age adjustment does not count here
    else if (r <= 125) pair.Change2 = static_cast<float>(Draw(random, 5) + 1) + v;
    else if (r <= 199) pair.Change2 = static_cast<float>(Draw(random, 4) + 1) + v;
    else if (r <= 288) pair.Change2 = static_cast<float>(Draw(random, 3) + 1) + v;
    else pair.Change2 = static_cast<float>(Draw(random, 2) + 1) + v;
  }
  // The age adjustment is set afresh for this block, so the value used above does not carry over.
  // Here it counts in every band, the best one included.
  if (player.GamesPlayed != 0) {
    if (young) v = static_cast<float>(Draw(random, 3) + 1);
    else if (old) v = -3;
    const int64_t g = Round(100 * Extended(SafeRatio(context.GoalsAgainst, player.GamesPlayed)));
    int drawn = 0;
    if (g < 126) drawn = Draw(random, 7);
    else if (g <= 150) drawn = Draw(random, 6);
    else if (g <= 199) drawn = Draw(random, 5);
    else if (g <= 255) drawn = Draw(random, 4);
    else if (g <= 350) drawn = Draw(random, 3);
    else drawn = Draw(random, 2);
    pair.Change1 = static_cast<float>(drawn + 1) + v;
  }
  return pair;
}

uint8_t ApplyChangePair(const TChangePair& pair, const TRerateContext& context, Random& random) {
  const float a = pair.Change1;
  const float b = pair.Change2;
  if (!(a > -1 && b > -1)) {
    // A loss is taken as it is, with no season bonus.
    return Stored(Round(Extended(context.SkillValue) + a + b));
  }
  // Each change weighted by its own share of the two: (a² + b²) / (a + b). Without a second
  // change, as for every skater, that is the first change itself: a / a divides to exactly 1,
  // so the division is left out (only the sign of a zero could differ, which no sum below
  // shows).
  float c = a;
  if (b != 0) {
    const float wa = a == 0 ? 0.0f : static_cast<float>(Extended(a) / (Extended(a) + Extended(b)));
    const float wb = static_cast<float>(Extended(b) / (Extended(a) + Extended(b)));
    c = static_cast<float>(Extended(a) * wa + Extended(b) * wb);
  }
  const bool young = context.AgeBracket < 3;
  const Extended played = Extended(context.SecondGamesShare) + Extended(context.GamesShare);
  if (played >= 0.8L) c = static_cast<float>(c + (young ? 0.8L : 0.6L));
  if (young && context.SkillBracket < 3) {
    const int d = Draw(random, 10);
    if (d > 3 && c < 3.0L) c = static_cast<float>(c + Extended(Draw(random, 3)));
  }
  if (context.AgeBracket == 1 && c < 1.0L) return Stored(int64_t{context.SkillValue} + 1);
  return Stored(Round(Extended(context.SkillValue) + c));
}

uint8_t RerateSkill(const TRosPlayer& player, int skill, uint8_t gamesPerSeason, Random& random) {
  return RerateSkill(player, skill, MakePlayerContext(player, gamesPerSeason), random);
}

uint8_t RerateSkill(const TRosPlayer& player, int skill, const TRerateContext& playerContext, Random& random) {
  const SkillClass skillClass = SkillClassOf(skill);
  if (skillClass == SkillClass::None) return player.Skill(skill);
  if (player.Position == kGoalie && (skill == 10 || skill == 11)) return 0;
  const int64_t value = player.Skill(skill);
  // Only the changes of classes O and P look at the season and the brackets.
  const auto context = [&] { return WithSkill(playerContext, player, static_cast<uint8_t>(skill)); };
  switch (skillClass) {
    case SkillClass::N: {
      const int d = Draw(random, 10);
      return Stored(d > 4 ? value + Draw(random, 3) : value - Draw(random, 2));
    }
    case SkillClass::D: {
      const int d = Draw(random, 10);
      int64_t result = d < 3 ? value - Draw(random, 2) : value + Draw(random, 3);
      if (player.Age > 32) result -= 2;
      return Stored(result);
    }
    case SkillClass::O: {
      const TRerateContext ofSkill = context();
      const TChangePair pair =
          player.Position == kGoalie ? GoalieClassOChange(player, ofSkill, random) : ClassOChange(ofSkill, random);
      return ApplyChangePair(pair, ofSkill, random);
    }
    case SkillClass::P: {
      const TRerateContext ofSkill = context();
      return ApplyChangePair(ClassPChange(ofSkill, skill, random), ofSkill, random);
    }
    case SkillClass::None: break;
  }
  return player.Skill(skill);
}

uint8_t ExperienceLeadershipBonus(const TRosPlayer& player, int skill, Random& random) {
  int b = 0;
  if (player.Age >= 18 && player.Age <= 25) {
    if (skill == 12) {
      if (player.Experience >= 1 && player.Experience <= 50) b = Draw(random, 5);
      else if (player.Experience >= 51 && player.Experience <= 60) b = Draw(random, 3);
    }
    // This chance is drawn for either skill, after the one above. Skill 12 can therefore reach 4 +
    // 2 = 6 at these ages, another skill at most 2.
    if (Draw(random, 100) < 30) b += Draw(random, 3);
  } else if (player.Age >= 26 && player.Age <= 30) {
    if (Draw(random, 100) < 35) b = Draw(random, 5);
  }
  return static_cast<uint8_t>(b);
}

}  // namespace qvr
