// The roster development: "RERATES.ROS" and "bt.txt" byte for byte as a fresh program makes
// them, worked out here from the rules draw by draw; what a second run in the same session
// makes; breakthroughs, caps and failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "failures.h"
#include "fixtures.h"
#include "rating_support.h"
#include "ratings/development.h"

namespace qvr {
namespace {

using test::Lcg;
using test::Player;
using test::ReadBytes;
using test::ReadRecords;
using test::ScratchFolder;
using test::WithAllSkills;
using test::WriteRecords;

// ---- The rules worked by hand ------------------------------------------------------------
// Only for skaters, and goalies who played no game: their changes are whole numbers, so a
// season bonus of 0.6 or 0.8 always rounds the result up by one and every step is integer.

int AgeBracketOf(int age) { return age >= 99 ? 6 : age >= 35 ? 5 : age >= 31 ? 4 : age >= 26 ? 3 : age >= 22 ? 2 : 1; }
int SkillBracketOf(int v) { return v >= 100 ? 6 : v >= 87 ? 5 : v >= 81 ? 4 : v >= 71 ? 3 : v >= 62 ? 2 : 1; }

// Round(v × class O multiplier) for v = 1, 2, 3 by skill bracket: 1.4, 1.3, 1.1, 0.8, 0.5, 0.
// The class P multipliers of skills 2 to 5 (1.15, 1.1, 1.0, 1.0) leave 1, 2 and 3 as they are.
constexpr int kClassOScaled[7][4] = {
    {}, {0, 1, 3, 4}, {0, 1, 3, 4}, {0, 1, 2, 3}, {0, 1, 2, 2}, {0, 0, 1, 2}, {0, 0, 0, 0},
};

int SkillByHand(const TRosPlayer& p, int skill, int value, bool seasonBonus, Lcg& lcg) {
  const bool goalie = p.Position == 4;
  if (goalie && (skill == 10 || skill == 11)) return 0;
  const int ageBracket = AgeBracketOf(p.Age);
  const char skillClass = "-NPPPPNOOODO"[skill];
  if (skillClass == 'N') {
    const int d = lcg.R(10);
    return std::max(0, d > 4 ? value + lcg.R(3) : value - lcg.R(2));
  }
  if (skillClass == 'D') {
    const int d = lcg.R(10);
    const int result = (d < 3 ? value - lcg.R(2) : value + lcg.R(3)) - (p.Age > 32 ? 2 : 0);
    return std::max(0, result);
  }
  int change = 0;  // an idle goalie's class O change
  if (skillClass == 'O' && !goalie) {
    const int v = ageBracket == 1   ? lcg.R(2) + 1
                  : ageBracket == 2 ? lcg.R(2) + 2
                  : ageBracket == 3 ? lcg.R(2)
                  : ageBracket == 4 ? -(lcg.R(4) + 1)
                  : ageBracket == 5 ? -(lcg.R(5) + 1)
                                    : 0;
    change = v > 0 ? kClassOScaled[SkillBracketOf(value)][v] : v;
  } else if (skillClass == 'P') {
    change = ageBracket == 1   ? lcg.R(2) + 2
             : ageBracket == 2 ? lcg.R(2) + 1
             : ageBracket == 4 ? -(lcg.R(4) + 1)
             : ageBracket == 5 ? -(lcg.R(5) + 1)
                               : 0;
  }
  if (change < 0) return std::max(0, value + change);
  int extra = 0;
  if (ageBracket < 3 && SkillBracketOf(value) < 3) {
    const int d = lcg.R(10);
    if (d > 3 && change <= 2) extra = lcg.R(3);  // c + bonus < 3
  }
  if (ageBracket == 1 && change + extra == 0) return value + 1;
  return value + change + extra + (seasonBonus ? 1 : 0);
}

int BonusByHand(int age, int skill, int experience, Lcg& lcg) {
  int b = 0;
  if (age >= 18 && age <= 25) {
    if (skill == 12 && experience >= 1 && experience <= 50) b = lcg.R(5);
    if (skill == 12 && experience >= 51 && experience <= 60) b = lcg.R(3);
    if (lcg.R(100) < 30) b += lcg.R(3);
  } else if (age >= 26 && age <= 30) {
    if (lcg.R(100) < 35) b = lcg.R(5);
  }
  return b;
}

// One slot of the roster with what was worked out by hand about it.
struct Slot {
  TRosPlayer record;
  int rating = 0;            // its overall rating
  bool seasonBonus = false;  // its two game shares add up to 0.8 or more
};

void DevelopByHand(Slot& slot, Lcg& lcg, std::string& names) {
  TRosPlayer& p = slot.record;
  int value[15];
  for (int k = 1; k <= 14; ++k) value[k] = p.Skill(k);
  if (p.Name[0] != 0) {
    const int room = 92 - slot.rating - p.Age;
    if (lcg.R(110) < room && p.Age < 28) {
      const int base = p.Age >= 18 && p.Age <= 23 ? 4 : 2;
      for (int k = 1; k <= 4; ++k) value[k] += lcg.R(8) + base - 1;
      if (lcg.R(100) < 25) value[5] += lcg.R(4) + base;
      if (lcg.R(100) < 30) {
        value[6] += lcg.R(4);
      } else if (lcg.R(100) > 75) {
        value[6] = std::max(0, value[6] - lcg.R(4));
      }
      for (int k = 7; k <= 11; ++k) value[k] += lcg.R(8) + base - 1;
      for (int k = 12; k <= 13; ++k) value[k] += lcg.R(6) + base - 2;
      names += std::string(p.Name, 22) + "\r\n";
    } else {
      for (int k = 1; k <= 11; ++k) value[k] = SkillByHand(p, k, value[k], slot.seasonBonus, lcg);
      for (int k = 12; k <= 13; ++k) value[k] += BonusByHand(p.Age, k, value[12], lcg);
      for (int k = 1; k <= 13; ++k) value[k] = std::min(value[k], 96);
      if (p.Position == 4) value[10] = value[11] = 0;
    }
  }
  for (int k = 1; k <= 14; ++k) p.Skill(k) = static_cast<uint8_t>(std::min(value[k], 99));
}

struct Expected {
  std::vector<char> rerates;
  std::string breakthroughs;
};

Expected DevelopedByHand(std::vector<Slot> roster, Lcg& lcg) {
  Expected expected;
  int count = 0;
  for (Slot& slot : roster) {
    const size_t before = expected.breakthroughs.size();
    DevelopByHand(slot, lcg, expected.breakthroughs);
    if (expected.breakthroughs.size() != before) ++count;
    const auto bytes = test::Bytes(slot.record);
    expected.rerates.insert(expected.rerates.end(), bytes.begin(), bytes.end());
  }
  expected.breakthroughs += "---------------\r\nAntal BT: " + std::to_string(count) + "\r\n";
  return expected;
}

// ---- The league --------------------------------------------------------------------------

TRosPlayer Developing(const std::string& name, uint8_t position, uint8_t age, uint8_t skills, uint8_t games,
                      uint8_t secondGames) {
  TRosPlayer p = WithAllSkills(Player(name, position, age), skills);
  p.GamesPlayed = games;
  p.SecondGamesPlayed = secondGames;
  return p;
}

// The season is 80 games long: the most any record played, the empty slot's included.
std::vector<Slot> SmallLeague() {
  TRosPlayer kid = Developing("Kid Breaker", 0, 20, 40, 40, 0);
  std::memset(kid.Name + 11, 0, sizeof kid.Name - 11);  // 0 bytes after the name go to bt.txt as they are
  TRosPlayer empty = test::EmptySlot();
  empty.Intensity = 150;
  empty.ExtraRating = 200;
  empty.GamesPlayed = 80;
  return {
      {kid, 45, false},                                                  // 40 of 80
      {empty, 0, false},                                                 //
      {Developing("Old Vet", 3, 33, 75, 60, 0), 80, false},              // 60 of 80
      {Developing("Mid Winger", 1, 27, 62, 50, 10), 67, false},          // 50 + 10 of 80
      {Developing("Young Goalie", 4, 21, 60, 0, 0), 58, false},          // 3060 / 53
      {Developing("Teen Prospect", 2, 17, 30, 20, 0), 35, false},        //
      {Developing("Ageless", 0, 99, 100, 72, 0), 105, true},             // nine tenths count as all
      {Developing("Byte Edge", 0, 24, 255, 10, 0), 260 % 256, false},    // the rating wraps to 8 bits
      {Developing("Steady Center", 0, 29, 64, 72, 0), 69, true},         // nine tenths count as all
  };
}

struct Development : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::vector<Slot> league = SmallLeague();
  std::vector<std::string> shown;

  void SetUp() override {
    std::vector<TRosPlayer> records;
    for (const Slot& slot : league) records.push_back(slot.record);
    WriteRecords(ros, records);
  }
  void Develop(Random& random) {
    RunDevelopment(ros, ros, dir / "RERATES.ROS", dir / "bt.txt", random,
                   [this](const std::string& text) { shown.push_back(text); }, KeepNothing());
  }
  std::string Breakthroughs() const {
    const auto bytes = ReadBytes(dir / "bt.txt");
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(Development, FreshStartWritesTheRulesResultDrawForDraw) {
  const auto roster = ReadBytes(ros);
  Random random;
  Develop(random);
  Lcg lcg;
  const Expected expected = DevelopedByHand(league, lcg);
  EXPECT_EQ(ReadBytes(dir / "RERATES.ROS"), expected.rerates);
  EXPECT_EQ(Breakthroughs(), expected.breakthroughs);
  EXPECT_EQ(random.state(), lcg.state);
  EXPECT_EQ(ReadBytes(ros), roster);  // the chosen roster is only read
  EXPECT_EQ(shown, std::vector<std::string>{"Rerates written to a file named RERATES.ROS"});
  // The first draw of a fresh program is 0, so the first young player rated low breaks through.
  EXPECT_TRUE(expected.breakthroughs.starts_with(std::string("Kid Breaker\0\0\0\0\0\0\0\0\0\0\0\r\n", 24)));
}

TEST_F(Development, ASecondRunInTheSameSessionContinuesTheSequence) {
  Random random;
  Develop(random);
  const auto firstRerates = ReadBytes(dir / "RERATES.ROS");
  Develop(random);
  Lcg lcg;
  DevelopedByHand(league, lcg);
  const Expected second = DevelopedByHand(league, lcg);
  EXPECT_EQ(ReadBytes(dir / "RERATES.ROS"), second.rerates);
  EXPECT_EQ(Breakthroughs(), second.breakthroughs);  // started afresh, not added to the first run's
  EXPECT_NE(ReadBytes(dir / "RERATES.ROS"), firstRerates);
}

TEST_F(Development, AFreshRunFindsTheSameAsTheFirstRunOfASession) {
  Random first;
  Develop(first);
  const auto rerates = ReadBytes(dir / "RERATES.ROS");
  const std::string names = Breakthroughs();
  Random again;
  Develop(again);
  EXPECT_EQ(ReadBytes(dir / "RERATES.ROS"), rerates);
  EXPECT_EQ(Breakthroughs(), names);
}

TEST_F(Development, BreakthroughsPassTheByteTopAndThe96CapButNot99) {
  // A fresh program's first R(110) is 0: every young player with room breaks through.
  TRosPlayer p = WithAllSkills(Player("Jumper", 0, 20), 10);
  p.Intensity = 253;  // 253 + 3 at least: past what a byte holds
  p.Speed = 95;
  TRosPlayer goalie = WithAllSkills(Player("Jumping Goalie", kGoalie, 20), 10);
  WriteRecords(ros, std::vector{p});
  Random random;
  Develop(random);
  TRosPlayer after = ReadRecords<TRosPlayer>(dir / "RERATES.ROS").at(0);
  EXPECT_EQ(after.Intensity, 99);
  EXPECT_GE(after.Speed, 98);
  EXPECT_LE(after.Speed, 99);
  EXPECT_EQ(Breakthroughs(), "Jumper                \r\n---------------\r\nAntal BT: 1\r\n");

  WriteRecords(ros, std::vector{goalie});
  Random fresh;
  Develop(fresh);
  after = ReadRecords<TRosPlayer>(dir / "RERATES.ROS").at(0);
  EXPECT_GE(after.Defense, 13);  // a goalie's breakthrough keeps what Defense and Scoring gained
  EXPECT_GE(after.Scoring, 13);
}

TEST_F(Development, NoBreakthroughForPlayersOf28OrWithoutRoom) {
  const struct { uint8_t age, skills; } cases[] = {
      {28, 10},  // room 92 - 15 - 28 = 49, but too old
      {20, 67},  // room 92 - 72 - 20 = 0
      {25, 80},  // room below 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.age});
    WriteRecords(ros, std::vector{WithAllSkills(Player("Not Now", 0, c.age), c.skills)});
    Random random;  // its first R(110) is 0
    Develop(random);
    EXPECT_EQ(Breakthroughs(), "---------------\r\nAntal BT: 0\r\n");
    EXPECT_GT(random.state(), 1u);  // the rerate drew
  }
}

TEST_F(Development, EmptySlotsStayInPlaceChangedOnlyByThe99Cap) {
  TRosPlayer empty = test::EmptySlot();
  empty.Speed = 240;
  empty.ExtraRating = 100;
  std::vector<TRosPlayer> roster(2100, empty);  // more than 40 teams' worth
  WriteRecords(ros, roster);
  Random random;
  Develop(random);
  EXPECT_EQ(random.state(), 0u);
  empty.Speed = 99;
  empty.ExtraRating = 99;
  const auto after = ReadRecords<TRosPlayer>(dir / "RERATES.ROS");
  ASSERT_EQ(after.size(), 2100u);
  for (const TRosPlayer& slot : after) EXPECT_EQ(test::Bytes(slot), test::Bytes(empty));
}

TEST_F(Development, AMissingRosterWritesNoOutput) {
  Random random;
  const auto develop = [&] {
    RunDevelopment(dir / "other.ros", dir / "other.ros", dir / "RERATES.ROS", dir / "bt.txt", random, {}, KeepNothing());
  };
  EXPECT_EQ(test::FailureText(develop), "File not found");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.ros"}));
  EXPECT_TRUE(shown.empty());
}

// The list of breakthroughs is only put in place with its summary: a run that fails leaves
// the one of an earlier run as it was.
TEST_F(Development, AFailingOutputLeavesTheEarlierBreakthroughList) {
  test::WriteBytes(dir / "bt.txt", {'e', 'a', 'r', 'l', 'i', 'e', 'r'});
  test::WriteBytes(dir / "RERATES.ROS", {});
  ::chmod((dir / "RERATES.ROS").c_str(), 0444);
  Random random;
  EXPECT_EQ(test::FailureText([&] { Develop(random); }), "File access denied");
  EXPECT_EQ(Breakthroughs(), "earlier");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"RERATES.ROS", "bt.txt", "league.ros"}));
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace qvr
