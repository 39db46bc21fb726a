// The per-skill rerate: brackets, game shares, the change of each skill class, how two
// changes combine, and exactly which draws each path makes.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "rating_support.h"
#include "ratings/rerate_formulas.h"

namespace qvr {
namespace {

using test::DrawsMade;
using test::Player;
using test::Positioned;
using Draws = std::vector<std::pair<uint32_t, uint32_t>>;

// Checks the rerate arithmetic step by step: ratios and brackets first, then the change each class
// of skill gets, how two changes are merged, and RerateSkill, which runs the whole path. The
// change formulas take a context from MakeRerateContext and a Random. Positioned sets that Random
// so that its coming draws are known, each written as range and result: {4, 3} means R(4) gives 3.
// DrawsMade then counts the draws taken, since one too many or too few would shift every later
// result.
TRosPlayer Skater(uint8_t age, uint8_t games = 0, uint8_t secondGames = 0, uint8_t position = 0) {
  TRosPlayer p = test::WithAllSkills(Player("Skater", position, age), 60);
  p.GamesPlayed = games;
  p.SecondGamesPlayed = secondGames;
  return p;
}

// A goalie's main goals against sit in Pim, a signed 16-bit field, and those of the second block
// in an unsigned one, which is why the two parameters differ in type.
TRosPlayer Goalie(uint8_t age, uint8_t games, int16_t goalsAgainst, uint8_t secondGames, uint16_t secondGoalsAgainst) {
  TRosPlayer p = Skater(age, games, secondGames, kGoalie);
  p.Pim = goalsAgainst;
  p.SecondGoalsAgainst = secondGoalsAgainst;
  return p;
}

TEST(SafeRatio, ZeroWhenEitherSideIsZeroOtherwiseTheQuotient) {
  EXPECT_EQ(SafeRatio(0, 80), 0.0);
  EXPECT_EQ(SafeRatio(0, 0), 0.0);
  EXPECT_EQ(SafeRatio(12, 0), 0.0);  // a season of no games gives no share
  EXPECT_EQ(SafeRatio(40, 80), 0.5);
  EXPECT_DOUBLE_EQ(SafeRatio(65535, 1), 65535.0);
  EXPECT_DOUBLE_EQ(SafeRatio(71, 80), 0.8875);
}

TEST(MakeRerateContext, Brackets) {
  // One value serves as both age and skill, and the rows sit on both sides of each step. Ages step
  // up at 22, 26, 31, 35 and 99, skills at 62, 71, 81, 87 and 100, so 99 is already in the last
  // age bracket but still in the fifth skill bracket.
  const struct { int value, age, skill; } cases[] = {
      {0, 1, 1},   {16, 1, 1},  {17, 1, 1},  {21, 1, 1},  {22, 2, 1},  {24, 2, 1},  {25, 2, 1},
      {26, 3, 1},  {30, 3, 1},  {31, 4, 1},  {34, 4, 1},  {35, 5, 1},  {61, 5, 1},  {62, 5, 2},
      {70, 5, 2},  {71, 5, 3},  {80, 5, 3},  {81, 5, 4},  {86, 5, 4},  {87, 5, 5},  {98, 5, 5},
      {99, 6, 5},  {100, 6, 6}, {255, 6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TRosPlayer p = Player("Bracketed", 0, static_cast<uint8_t>(c.value));
    p.Speed = static_cast<uint8_t>(c.value);
    const TRerateContext context = MakeRerateContext(p, 2, 80);
    EXPECT_EQ(context.AgeBracket, c.age);
    EXPECT_EQ(context.SkillBracket, c.skill);
    EXPECT_EQ(context.SkillNumber, 2);
    EXPECT_EQ(context.SkillValue, c.value);
  }
}

TEST(MakeRerateContext, GameShares) {
  // The first share becomes 1 from nine tenths up: 72 / 80 is exactly 0.9, while 71 / 80 = 0.8875
  // stays. The second is the plain quotient, so 100 / 80 gives 1.25, and a season of 0 gives 0
  // instead of a division by zero.
  const struct { uint8_t games, second, season; double share, secondShare; } cases[] = {
      {72, 0, 80, 1.0, 0.0},       // exactly nine tenths is a full season
      {71, 0, 80, 0.8875, 0.0},    // just under it stays as it is
      {73, 0, 80, 1.0, 0.0},       //
      {90, 0, 100, 1.0, 0.0},      //
      {40, 100, 80, 0.5, 1.25},    // the second block is not capped
      {0, 10, 80, 0.0, 0.125},     //
      {0, 10, 0, 0.0, 0.0},        // no season at all: no shares
      {255, 255, 255, 1.0, 1.0},   //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.games} << " and " << int{c.second} << " of " << int{c.season});
    const TRerateContext context = MakeRerateContext(Skater(25, c.games, c.second), 7, c.season);
    EXPECT_DOUBLE_EQ(context.GamesShare, c.share);
    EXPECT_DOUBLE_EQ(context.SecondGamesShare, c.secondShare);
  }
}

TEST(MakeRerateContext, GoalsAgainstAreReadUnsignedAndOnlyForAGoalieWhoPlayed) {
  // -5 in a 16-bit field reads as 65536 - 5 = 65531 when taken unsigned.
  EXPECT_EQ(MakeRerateContext(Goalie(25, 3, -5, 0, 7), 7, 80).GoalsAgainst, 65531);
  EXPECT_EQ(MakeRerateContext(Goalie(25, 3, 12, 0, 7), 7, 80).GoalsAgainst, 12);
  // Without main games the 12 goals are ignored; the two games in the second block keep its 7.
  const TRerateContext idle = MakeRerateContext(Goalie(25, 0, 12, 2, 7), 7, 80);
  EXPECT_EQ(idle.GoalsAgainst, 0);
  EXPECT_EQ(idle.SecondGoalsAgainst, 7);
}

TEST(ClassOChange, DrawByAgeBracketScaledBySkillBracket) {
  // The rows show a gain of R(2) + 1 in the first age bracket, R(2) + 2 in the second and R(2) in
  // the third, then a loss of R(4) + 1 and of R(5) + 1. Gains are scaled by the skill and rounded,
  // halves to even: at age 23 and skill 50 a draw of 1 makes 3 * 1.4 = 4.2, so 4.
  const struct {
    uint8_t age, skill;
    Draws draws;
    float change;
  } cases[] = {
      {20, 90, {{2, 0}}, 0},      // v = 1 at 0.5 rounds to 0
      {23, 90, {{2, 0}}, 1},      // v = 2 at 0.5
      {23, 90, {{2, 1}}, 2},      // v = 3 at 0.5 rounds (1.5) to 2
      {20, 50, {{2, 1}}, 3},      // 2 at 1.4
      {23, 50, {{2, 1}}, 4},      // 3 at 1.4
      {28, 65, {{2, 1}}, 1},      // 1 at 1.3
      {28, 65, {{2, 0}}, 0},      //
      {25, 75, {{2, 1}}, 3},      // 3 at 1.1
      {25, 85, {{2, 1}}, 2},      // 3 at 0.8 = 2.4
      {20, 85, {{2, 1}}, 2},      // 2 at 0.8 = 1.6
      {20, 100, {{2, 1}}, 0},     // nothing above 99 grows
      {33, 60, {{4, 3}}, -4},     // losses are not scaled
      {33, 90, {{4, 0}}, -1},     //
      {40, 60, {{5, 4}}, -5},     //
      {99, 60, {}, 0},            // the oldest bracket draws nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "age " << int{c.age} << ", skill " << int{c.skill});
    TRosPlayer p = Skater(c.age);
    p.Skating = c.skill;
    Random random = Positioned(c.draws);
    const Random before = random;
    const TChangePair pair = ClassOChange(MakeRerateContext(p, 7, 80), random);
    EXPECT_EQ(pair.Change1, c.change);
    EXPECT_EQ(pair.Change2, 0.0f);
    EXPECT_EQ(DrawsMade(before, random), static_cast<int>(c.draws.size()));
  }
}

TEST(ClassPChange, YoungestGrowMostAndTheThirdBracketDrawsNothing) {
  // The scale goes with the skill's number here, not its value: 1.15 for skill 2 and 1.1 for skill
  // 3. The youngest draw R(2) + 2 and the next bracket R(2) + 1, the reverse of class O.
  const struct {
    uint8_t age;
    int skill;
    Draws draws;
    float change;
  } cases[] = {
      {20, 2, {{2, 1}}, 3},   // 3 at 1.15 = 3.45
      {20, 3, {{2, 0}}, 2},   // 2 at 1.1
      {24, 2, {{2, 1}}, 2},   // 2 at 1.15 = 2.3
      {24, 4, {{2, 0}}, 1},   //
      {27, 5, {}, 0},         //
      {32, 2, {{4, 2}}, -3},  //
      {36, 3, {{5, 0}}, -1},  //
      {99, 4, {}, 0},         //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "age " << int{c.age} << ", skill " << c.skill);
    Random random = Positioned(c.draws);
    const Random before = random;
    const TRerateContext context = MakeRerateContext(Skater(c.age), static_cast<uint8_t>(c.skill), 80);
    const TChangePair pair = ClassPChange(context, c.skill, random);
    EXPECT_EQ(pair.Change1, c.change);
    EXPECT_EQ(pair.Change2, 0.0f);
    EXPECT_EQ(DrawsMade(before, random), static_cast<int>(c.draws.size()));
  }
}

TEST(GoalieClassOChange, AGoalieWhoHardlyPlayedGetsNothingAndDrawsNothing) {
  // The blocks are judged one by one: 7 and 7 games together are 14 of 80, over a tenth, yet
  // neither block counts.
  const struct { uint8_t games, second; } cases[] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}};  // 7 of 80 is under a tenth
  for (const auto& c : cases) {
    const TRosPlayer p = Goalie(25, c.games, 20, c.second, 20);
    Random random;
    const TChangePair pair = GoalieClassOChange(p, MakeRerateContext(p, 7, 80), random);
    EXPECT_EQ(pair.Change1, 0.0f);
    EXPECT_EQ(pair.Change2, 0.0f);
    // A fresh Random has state 0, so finding 0 here means that no draw was made.
    EXPECT_EQ(random.state(), 0u);
  }
}

// Positioned so that R(7) gives 6, the same draw gives n - 1 for every n from 2 to 7: the
// change shows which table row was drawn from.
TEST(GoalieClassOChange, TheGoalsAgainstAverageChoosesTheRow) {
  // Over 100 games the goals are the average in hundredths, so 125 is 1.25. The last averages
  // tested in each row are 1.25, 1.50, 1.99, 2.55 and 3.50, and above that n is 2. The change is
  // R(n) + 1, so a draw of n - 1 gives n itself.
  const struct { int goalsAgainst, n; } rows[] = {
      {0, 7},   {125, 7}, {126, 6}, {150, 6}, {151, 5}, {199, 5}, {200, 4},
      {255, 4}, {256, 3}, {350, 3}, {351, 2}, {-1, 2},  // a negative field reads as 65535
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.goalsAgainst);
    const TRosPlayer p = Goalie(28, 100, static_cast<int16_t>(row.goalsAgainst), 0, 0);
    Random random = Positioned({{7, 6}});
    const TChangePair pair = GoalieClassOChange(p, MakeRerateContext(p, 8, 200), random);
    EXPECT_EQ(pair.Change1, static_cast<float>(row.n));
    EXPECT_EQ(pair.Change2, 0.0f);
  }
  // The second block has a table of its own: n is 6 below 1.00, 5 up to 1.25, 4 up to 1.99, 3 up
  // to 2.88 and 2 above that.
  const struct { int goalsAgainst, n; } secondRows[] = {
      {0, 6}, {99, 6}, {100, 5}, {125, 5}, {126, 4}, {199, 4}, {200, 3}, {288, 3}, {289, 2}, {65535, 2},
  };
  for (const auto& row : secondRows) {
    SCOPED_TRACE(row.goalsAgainst);
    const TRosPlayer p = Goalie(28, 0, 0, 100, static_cast<uint16_t>(row.goalsAgainst));
    Random random = Positioned({{7, 6}});
    const TChangePair pair = GoalieClassOChange(p, MakeRerateContext(p, 8, 200), random);
    EXPECT_EQ(pair.Change1, 0.0f);
    EXPECT_EQ(pair.Change2, static_cast<float>(row.n));
  }
}

TEST(GoalieClassOChange, AgeAdjustmentsAndDrawOrder) {
  const struct {
    const char* what;
    TRosPlayer goalie;
    Draws draws;
    // Written as the drawn gain plus the age adjustment. In the first row the second block
    // averages 1.50, so n is 4: R(4) = 3 gives 4, and v = 2 makes it 6. The main block averages
    // 1.00, n is 7, and 7 + 1 is 8. The second block draws first, so swapping the blocks would
    // hand each the other's draws.
    float change1, change2;
  } cases[] = {
      // Young: v = R(2) + 1 for the second block, then v = R(3) + 1 for the main one.
      {"young, both blocks", Goalie(20, 10, 10, 10, 15), {{2, 1}, {4, 3}, {3, 0}, {7, 6}}, 7 + 1, 4 + 2},
      // A second-block average under 1.00 ignores the age adjustment.
      {"young, low second average", Goalie(20, 0, 0, 10, 9), {{2, 1}, {6, 0}}, 0, 1},
      // Old: -4 and -3, without draws for them.
      {"old, both blocks", Goalie(33, 20, 80, 20, 60), {{2, 1}, {2, 0}}, 1 - 3, 2 - 4},
      {"old, low second average", Goalie(36, 0, 0, 20, 10), {{6, 5}}, 0, 6},
      // Bracket 3: no adjustment and no draw for one.
      {"prime", Goalie(28, 10, 20, 10, 9), {{6, 2}, {4, 0}}, 1, 3},
      // The main block keeps a young v from the second block only when it has games itself.
      {"young, main block only", Goalie(21, 10, 10, 0, 0), {{3, 2}, {7, 0}}, 1 + 3, 0},
      {"oldest bracket", Goalie(99, 10, 10, 0, 0), {{7, 4}}, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Random random = Positioned(c.draws);
    const Random before = random;
    const TChangePair pair = GoalieClassOChange(c.goalie, MakeRerateContext(c.goalie, 9, 80), random);
    EXPECT_EQ(pair.Change1, c.change1);
    EXPECT_EQ(pair.Change2, c.change2);
    EXPECT_EQ(DrawsMade(before, random), static_cast<int>(c.draws.size()));
  }
}

TEST(ApplyChangePair, TwoChangesWeighThemselvesAndHalvesGoToEven) {
  // (1² + 3²) / (1 + 3) = 2.5: 60 + 2.5 rounds to 62, 61 + 2.5 to 64.
  const struct { int skill, want; } cases[] = {{60, 62}, {61, 64}};
  for (const auto& c : cases) {
    TRosPlayer p = Goalie(28, 10, 20, 10, 9);
    p.Skating = static_cast<uint8_t>(c.skill);
    Random random;
    EXPECT_EQ(ApplyChangePair({1, 3}, MakeRerateContext(p, 7, 80), random), c.want);
    EXPECT_EQ(random.state(), 0u);
  }
  TRosPlayer p = Goalie(28, 10, 20, 10, 9);
  Random random;
  EXPECT_EQ(ApplyChangePair({2, 2}, MakeRerateContext(p, 7, 80), random), 62);  // (4 + 4) / 4
  EXPECT_EQ(ApplyChangePair({0, 4}, MakeRerateContext(p, 7, 80), random), 64);
  // The weighted form only suits gains: for -2 and 3 it would give (4 + 9) / 1 = 13. With a loss
  // in the pair the two are summed instead, here to 1.
  EXPECT_EQ(ApplyChangePair({-2, 3}, MakeRerateContext(p, 7, 80), random), 61);  // a loss adds up plainly
  EXPECT_EQ(ApplyChangePair({2, -3}, MakeRerateContext(p, 7, 80), random), 59);
}

// Without a second change, as for every skater, the weighted change is the first one whole.
TEST(ApplyChangePair, OneChangeAloneIsTakenWhole) {
  // The new skill is rounded, not the change: 60 + 2.5 goes to 62 but 61 + 2.5 to 64. With both
  // changes 0 the weighted form would be 0 / 0, so that row guards the plain result 60, and 60 +
  // 250 stops at 255.
  const struct { float a; int skill, want; } cases[] = {
      {3, 60, 63}, {0, 60, 60}, {2.5f, 60, 62}, {2.5f, 61, 64}, {0.5f, 60, 60}, {1.5f, 60, 62}, {250, 60, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " on " << c.skill);
    TRosPlayer p = Goalie(28, 10, 20, 10, 9);
    p.Skating = static_cast<uint8_t>(c.skill);
    Random random;
    EXPECT_EQ(ApplyChangePair({c.a, 0}, MakeRerateContext(p, 7, 80), random), c.want);
    EXPECT_EQ(random.state(), 0u);
  }
}

TEST(RerateSkill, WorkedCases) {
  // Class N draws R(10) for the direction, where 5 goes up and 4 down, then gains R(3) or loses
  // R(2); class D already goes up at 3. So {10, 2}, {2, 1} at age 33 is 60 - 1 - 2 = 57.
  const struct {
    const char* what;
    TRosPlayer player;
    int skill, value;
    uint8_t season;
    // The longest row, the young goalie with a full season, traces as follows: the second block
    // gives 2 + 1 = 3, its average under 1.00 ignoring v; the main block gives 5 + 1 and v = 1, so
    // 7. They merge to 58 / 10 = 5.8, the bonus of 0.8 makes 6.6, and 60 becomes 67. R(10) is
    // drawn as well, but a change this large gets no R(3).
    Draws draws;
    // For a youngest-bracket skill of 50, R(2) = 0 gives 1 * 1.4, rounded to 1. R(10) = 7 then
    // allows another R(3) = 2, so 53, while R(10) = 3 leaves it at 51. At skill 80 the idle young
    // goalie does not draw R(10) at all and just gains the minimum of 1.
    int want;
  } cases[] = {
      {"class N up", Skater(25), 1, 60, 80, {{10, 5}, {3, 2}}, 62},
      {"class N down", Skater(25), 6, 60, 80, {{10, 4}, {2, 1}}, 59},
      {"class D up", Skater(25), 10, 60, 80, {{10, 3}, {3, 1}}, 61},
      {"class D down, and 2 more past 32", Skater(33), 10, 60, 80, {{10, 2}, {2, 1}}, 57},
      {"class D never below 0", Skater(40), 10, 1, 80, {{10, 0}, {2, 1}}, 0},
      {"class P, prime age, played the season: the bonus rounds up", Skater(28, 80), 3, 70, 80, {}, 71},
      {"class P, prime age, 0.8 of the season in one share", Skater(28, 64), 3, 70, 80, {}, 71},
      // 0.5 + 0.3 as doubles falls a hair short of 0.8 taken in extended precision.
      {"class P, prime age, 0.5 + 0.3 of the season", Skater(28, 40, 24), 3, 70, 80, {}, 70},
      {"class P, prime age, under 0.8 of the season", Skater(28, 40, 23), 3, 70, 80, {}, 70},
      {"class O, youngest, change under 1 still gains 1", Skater(20), 7, 90, 80, {{2, 0}}, 91},
      {"class O, young and low: a second draw may add", Skater(20), 8, 50, 80, {{2, 0}, {10, 7}, {3, 2}}, 53},
      {"class O, young and low: d of 3 adds nothing", Skater(20), 8, 50, 80, {{2, 0}, {10, 3}}, 51},
      {"class O, young and low, with the season bonus", Skater(20, 80), 8, 50, 80, {{2, 0}, {10, 7}, {3, 2}}, 54},
      {"class O, young, change of 3 gets no second draw", Skater(20), 8, 50, 80, {{2, 1}, {10, 9}}, 53},
      {"class O loss: exactly the change, no bonus", Skater(33, 80), 7, 70, 80, {{4, 2}}, 67},
      {"class O loss below 0 is 0", Skater(36), 7, 1, 80, {{5, 2}}, 0},
      {"goalie's Defense is 0 without a draw", Goalie(25, 10, 20, 0, 0), 10, 60, 80, {}, 0},
      {"goalie's Scoring is 0 without a draw", Goalie(25, 10, 20, 0, 0), 11, 60, 80, {}, 0},
      {"goalie, combined change 2.5 to even", Goalie(28, 10, 20, 10, 9), 7, 60, 80, {{6, 2}, {4, 0}}, 62},
      {"goalie, combined change 2.5 to even, odd skill", Goalie(28, 10, 20, 10, 9), 7, 61, 80, {{6, 2}, {4, 0}}, 64},
      // (7² + 3²) / 10 = 5.8: the season bonus decides between rounding down and up.
      {"goalie, prime age, full season: 5.8 + 0.6", Goalie(28, 72, 72, 10, 9), 7, 60, 80, {{6, 2}, {7, 6}}, 66},
      {"young goalie, full season: 5.8 + 0.8", Goalie(21, 72, 72, 10, 9), 7, 60, 80,
       {{2, 0}, {6, 2}, {3, 0}, {7, 5}, {10, 9}}, 67},
      {"goalie with only main games: c is Change1", Goalie(28, 10, 20, 0, 0), 9, 60, 80, {{4, 2}}, 63},
      {"idle young goalie: no change but still gains 1", Goalie(21, 0, 0, 0, 0), 7, 80, 80, {}, 81},
      {"idle young goalie, low skill: the second draw", Goalie(21, 0, 0, 0, 0), 7, 60, 80, {{10, 9}, {3, 2}}, 62},
      {"a season of no games gives no shares", Skater(28, 0, 30), 3, 70, 0, {}, 70},
      {"a position above 4 is rated like a skater", Skater(28, 0, 0, 7), 11, 70, 80, {{2, 1}}, 71},
      {"a byte's top is not passed", Skater(25), 1, 255, 80, {{10, 9}, {3, 2}}, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRosPlayer p = c.player;
    // Replaces the 60 that Skater and Goalie give each skill, for the one skill under test only.
    p.Skill(c.skill) = static_cast<uint8_t>(c.value);
    const TRosPlayer before = p;
    Random random = Positioned(c.draws);
    const Random start = random;
    EXPECT_EQ(RerateSkill(p, c.skill, c.season, random), c.want);
    EXPECT_EQ(DrawsMade(start, random), static_cast<int>(c.draws.size()));
    EXPECT_EQ(test::Bytes(p), test::Bytes(before));  // the caller stores the result
  }
}

TEST(ExperienceLeadershipBonus, ByAgeAndExperience) {
  const struct {
    const char* what;
    uint8_t age, experience;
    int skill;
    Draws draws;
    // In the rows for skill 12 up to age 25, experience of 1 to 50 adds R(5), 51 and 60 add R(3),
    // and 0 and 61 add nothing. An R(100) below 30 then adds another R(3), so 4 + 2 = 6 in the
    // second row. At 26 and 30 only the extra is left: R(5) when R(100) is below 35.
    int want;
  } cases[] = {
      {"17 is too young", 17, 30, 12, {}, 0},
      {"inexperienced 18", 18, 50, 12, {{5, 4}, {100, 29}, {3, 2}}, 6},
      {"inexperienced 25, no extra", 25, 1, 12, {{5, 3}, {100, 30}}, 3},
      {"some experience", 22, 51, 12, {{3, 2}, {100, 10}, {3, 1}}, 3},
      {"some experience, no extra", 22, 60, 12, {{3, 1}, {100, 99}}, 1},
      {"no experience at all draws only the extra", 20, 0, 12, {{100, 0}, {3, 2}}, 2},
      {"seasoned", 20, 61, 12, {{100, 50}}, 0},
      {"leadership ignores experience", 20, 10, 13, {{100, 5}, {3, 1}}, 1},
      {"26", 26, 10, 13, {{100, 34}, {5, 4}}, 4},
      {"30 without luck", 30, 10, 12, {{100, 35}}, 0},
      {"31 is too old", 31, 10, 12, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRosPlayer p = Player("Veteran", 0, c.age);
    p.Experience = c.experience;
    Random random = Positioned(c.draws);
    const Random start = random;
    EXPECT_EQ(ExperienceLeadershipBonus(p, c.skill, random), c.want);
    // Ages 17 and 31 must draw nothing at all, not merely return 0, or the draws that follow would
    // shift.
    EXPECT_EQ(DrawsMade(start, random), static_cast<int>(c.draws.size()));
  }
}

}  // namespace
}  // namespace qvr
