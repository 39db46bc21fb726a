// The database rerate and ageing: only unassigned players are kept, each grows by its age's
// rule, draw for draw as a fresh program makes them, and the caps hold on the true values.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "data/file_error.h"
#include "failures.h"
#include "fixtures.h"
#include "rating_support.h"
#include "ratings/database_rerate.h"

namespace qvr {
namespace {

using test::DatabaseGrownByHand;
using test::DrsRecord;
using test::Lcg;
using test::Player;
using test::ReadRecords;
using test::ScratchFolder;
using test::WithAllSkills;
using test::WriteRecords;

// Runs RerateDrsFile and AgeDrsFile on a database file in a scratch folder and checks what they
// leave there. The fixture writes one mixed league before each test, and tests that need other
// players overwrite the same file. The draw-for-draw tests pass the league in memory and a second
// generator to DatabaseGrownByHand, then compare whole files through FileBytes, which joins the
// records into one buffer.
std::vector<char> FileBytes(const std::vector<TDrsPlayer>& records) {
  std::vector<char> bytes;
  for (const TDrsPlayer& r : records) {
    const auto one = test::Bytes(r);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

struct DatabaseRerate : ::testing::Test {
  // Must stay declared before drs, whose initializer builds its path from this folder.
  ScratchFolder dir;
  std::string drs = dir / "league.drs";
  std::vector<TDrsPlayer> league;

  void SetUp() override {
    TRosPlayer young = WithAllSkills(Player("Young Gun", 0, 17), 50);
    young.ExtraRating = 120;
    TRosPlayer empty = test::EmptySlot();
    empty.Intensity = 150;
    empty.ExtraRating = 97;
    TRosPlayer goalie = WithAllSkills(Player("Net Minder", kGoalie, 19), 94);
    TRosPlayer veteran = WithAllSkills(Player("Old Hand", 3, 30), 95);
    veteran.Speed = 255;  // a byte at its top grows to the cap, never around to 0
    veteran.Strength = 0;
    league = {
        DrsRecord(young),
        DrsRecord(Player("Taken Already", 1, 22), kUsedPlayer),
        DrsRecord(empty),
        DrsRecord(goalie),
        DrsRecord(Player("Odd Flag", 2, 18), 1),
        DrsRecord(veteran),
        DrsRecord(WithAllSkills(Player("Twenty", 2, 20), 70)),
    };
    WriteRecords(drs, league);
  }
};

TEST_F(DatabaseRerate, FreshStartGivesTheRuleDrawForDraw) {
  Random random;
  RerateDrsFile(drs, random, KeepNothing());
  Lcg lcg;
  const auto expected = DatabaseGrownByHand(league, lcg);
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(test::ReadBytes(drs), FileBytes(expected));
  EXPECT_EQ(random.state(), lcg.state);
}

TEST_F(DatabaseRerate, ASecondRerateInTheSameRunContinuesTheSequence) {
  Random random;
  RerateDrsFile(drs, random, KeepNothing());
  const auto afterFirst = ReadRecords<TDrsPlayer>(drs);
  WriteRecords(drs, league);
  RerateDrsFile(drs, random, KeepNothing());

  Lcg lcg;
  DatabaseGrownByHand(league, lcg);
  const auto second = DatabaseGrownByHand(league, lcg);
  EXPECT_EQ(test::ReadBytes(drs), FileBytes(second));
  EXPECT_NE(test::ReadBytes(drs), FileBytes(afterFirst));  // the draws used up by the first show
}

TEST_F(DatabaseRerate, GrowthPerSkillDependsOnAge) {
  const struct { uint8_t age; int most; } cases[] = {{15, 4}, {17, 4}, {18, 4}, {19, 3}, {20, 2}, {21, 1}, {40, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.age});
    std::vector<TDrsPlayer> many(200, DrsRecord(WithAllSkills(Player("Prospect", 0, c.age), 50)));
    WriteRecords(drs, many);
    Random random;
    RerateDrsFile(drs, random, KeepNothing());
    std::set<int> gains;
    for (const TDrsPlayer& r : ReadRecords<TDrsPlayer>(drs)) {
      for (int k = 1; k <= 11; ++k) gains.insert(r.Player.Skill(k) - 50);
      for (int k = 12; k <= 13; ++k) EXPECT_LE(r.Player.Skill(k) - 50, 4);
    }
    std::set<int> all;
    for (int g = 1; g <= c.most; ++g) all.insert(g);
    EXPECT_EQ(gains, all);
  }
}

TEST_F(DatabaseRerate, CapsApplyToTheTrueValue) {
  // From 21 on every skill 1..11 gains exactly 1.
  TRosPlayer p = Player("Capped", 0, 25);
  const struct { int skill, before, after; } cases[] = {
      {1, 94, 95}, {2, 95, 96}, {3, 96, 96}, {4, 99, 96}, {5, 254, 96}, {6, 255, 96}, {7, 0, 1}, {14, 200, 99},
      {8, 3, 4},
  };
  for (const auto& c : cases) p.Skill(c.skill) = static_cast<uint8_t>(c.before);
  WriteRecords(drs, std::vector{DrsRecord(p)});
  Random random;
  RerateDrsFile(drs, random, KeepNothing());
  const TRosPlayer after = ReadRecords<TDrsPlayer>(drs).at(0).Player;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    EXPECT_EQ(after.Skill(c.skill), c.after);
  }
}

// An empty record is not rerated, but its rating bytes are capped all the same: the fourteen
// from Intensity on, and not one byte more.
TEST_F(DatabaseRerate, AnEmptyRecordHasExactlyItsRatingBytesCappedAt99) {
  TDrsPlayer empty;
  std::memset(&empty, 200, sizeof empty);
  empty.UsedFlag = 0;
  empty.Player.Name[0] = 0;
  WriteRecords(drs, std::vector{empty});
  Random random;
  RerateDrsFile(drs, random, KeepNothing());
  const auto after = test::ReadBytes(drs);
  const auto before = test::Bytes(empty);
  ASSERT_EQ(after.size(), before.size());
  for (size_t offset = 0; offset < after.size(); ++offset) {
    // Intensity is at 32 in the roster record, 34 in the database's.
    const bool rating = offset >= 34 && offset < 34 + 14;
    EXPECT_EQ(static_cast<uint8_t>(after[offset]), rating ? 99 : static_cast<uint8_t>(before[offset])) << offset;
  }
  EXPECT_EQ(random.state(), 0u);  // nothing drawn for it
}

// Records of any bytes at all: every skill value from 0 to 255, goalies and skaters of every
// age, empty and used records among them, against the rule worked out a byte at a time.
TEST_F(DatabaseRerate, RecordsOfAnyBytesGrowAsTheRuleSays) {
  std::vector<TDrsPlayer> any(3000);
  uint64_t bits = 0x9E3779B97F4A7C15u;
  for (TDrsPlayer& record : any) {
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    for (size_t k = 0; k < sizeof record; ++k) {
      bits = bits * 6364136223846793005u + 1442695040888963407u;
      bytes[k] = static_cast<uint8_t>(bits >> 56);
    }
    const uint8_t kind = bytes[sizeof record - 1];
    record.UsedFlag = kind % 5 == 0 ? kUsedPlayer : 0;
    if (kind % 7 == 0) record.Player.Name[0] = 0;
    if (kind % 3 == 0) record.Player.Position = kGoalie;
  }
  WriteRecords(drs, any);
  Random random;
  RerateDrsFile(drs, random, KeepNothing());
  Lcg lcg;
  const auto expected = DatabaseGrownByHand(any, lcg);
  const auto after = ReadRecords<TDrsPlayer>(drs);
  ASSERT_EQ(after.size(), expected.size());
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(test::Bytes(after[i]), test::Bytes(expected[i]));
  }
  EXPECT_EQ(random.state(), lcg.state);
}

TEST_F(DatabaseRerate, AgeingAddsOneYearToUnassignedPlayersWithoutDrawing) {
  TRosPlayer oldest = Player("Oldest", 0, 255);
  TRosPlayer empty = test::EmptySlot();
  const uint8_t emptyAge = empty.Age;
  WriteRecords(drs, std::vector{DrsRecord(Player("Kid", 0, 17)), DrsRecord(Player("Used", 0, 17), kUsedPlayer),
                                DrsRecord(oldest), DrsRecord(empty)});
  AgeDrsFile(drs, KeepNothing());
  const auto after = ReadRecords<TDrsPlayer>(drs);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].Player.Age, 18);
  EXPECT_EQ(after[1].Player.Age, 255);  // held at the top of its byte
  EXPECT_EQ(after[2].Player.Age, emptyAge);
  TDrsPlayer kid = DrsRecord(Player("Kid", 0, 18));
  EXPECT_EQ(test::Bytes(after[0]), test::Bytes(kid));  // nothing else changes
}

TEST_F(DatabaseRerate, AnyNumberOfUnassignedPlayers) {
  std::vector<TDrsPlayer> many(1200, DrsRecord(WithAllSkills(Player("Pool", 0, 30), 50)));
  many.push_back(DrsRecord(Player("Used", 0, 30), kUsedPlayer));
  WriteRecords(drs, many);
  Random random;
  RerateDrsFile(drs, random, KeepNothing());
  const auto after = ReadRecords<TDrsPlayer>(drs);
  ASSERT_EQ(after.size(), 1200u);
  EXPECT_EQ(after.back().Player.Intensity, 51);
}

TEST_F(DatabaseRerate, FailuresLeaveEverythingAsItWas) {
  Random random;
  EXPECT_EQ(test::FailureText([&] { RerateDrsFile(dir / "other.drs", random, KeepNothing()); }), "File not found");
  EXPECT_EQ(test::FailureText([&] { AgeDrsFile(dir / "other.ros", KeepNothing()); }), "File not found");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.drs"});
  EXPECT_EQ(random.state(), 0u);

  WriteRecords(drs, std::vector<TDrsPlayer>{});
  RerateDrsFile(drs, random, KeepNothing());
  EXPECT_TRUE(test::ReadBytes(drs).empty());
}

}  // namespace
}  // namespace qvr
