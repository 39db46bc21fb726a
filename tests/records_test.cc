/*
 * Pins down the byte layout of player records and the small functions that read them: names, empty
 * slots, flags, position labels and the goalie view of skater fields. Test players are built in
 * memory, changed in a field or two, and then read back through the functions or as raw bytes.
 * Files depend on this layout, so a moved field shows up here.
 */
#include <gtest/gtest.h>

#include "data/records.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::Player;

TEST(Records, NameTextDropsPaddingAndLeadingBlanks) {
  TRosPlayer spaces = Player("Smith");  // padded with spaces
  TRosPlayer zeros = Player("Smith");
  // Five letters and 17 zeros fill the 22 bytes of the name.
  std::memset(zeros.Name + 5, 0, 17);
  TRosPlayer leading = Player("   Smith");
  TRosPlayer inner = Player("Jan  Berg");
  EXPECT_EQ(NameText(spaces), "Smith");
  EXPECT_EQ(NameText(zeros), "Smith");
  EXPECT_EQ(NameText(leading), "Smith");
  EXPECT_EQ(NameText(inner), "Jan  Berg");
}

TEST(Records, EmptyMeansTheFirstNameByteIsZero) {
  EXPECT_TRUE(IsEmpty(test::EmptySlot()));  // every other byte is non-zero
  EXPECT_FALSE(IsEmpty(Player("A")));
  TRosPlayer blank = Player("");  // all spaces: not empty
  EXPECT_FALSE(IsEmpty(blank));
  TDrsPlayer record = test::DrsRecord(test::EmptySlot());
  EXPECT_TRUE(IsEmpty(record));
}

TEST(Records, FlagsAndLabels) {
  TRosPlayer p = Player("A");
  p.RookieFlag = 0xFFFF;
  // Only the value with all 16 bits set counts as a rookie.
  EXPECT_TRUE(IsRookie(p));
  p.RookieFlag = 0xFFFE;
  EXPECT_FALSE(IsRookie(p));
  p.Hand = 1;
  EXPECT_TRUE(ShootsRight(p));
  p.Hand = 2;
  EXPECT_FALSE(ShootsRight(p));
  const char* labels[] = {"C", "LW", "RW", "D", "G", "5", "255"};
  // Codes above 4 have no letter and are shown as their number.
  const uint8_t codes[] = {0, 1, 2, 3, 4, 5, 255};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(PositionLabel(codes[i]), labels[i]);
}

TEST(Records, FieldsSitAtTheirByteOffsetsLittleEndian) {
  TRosPlayer p = Player("A");
  p.Salary = 0x01020304;
  // -2 is 0xFFFE in 16 bits, so offset 84 holds 0xFE and offset 85 holds 0xFF.
  p.Hits = -2;
  p.Skill(13) = 77;
  const auto bytes = test::Bytes(p);
  EXPECT_EQ(bytes[46], 0x04);
  EXPECT_EQ(bytes[49], 0x01);
  EXPECT_EQ(static_cast<uint8_t>(bytes[84]), 0xFE);
  EXPECT_EQ(static_cast<uint8_t>(bytes[85]), 0xFF);
  EXPECT_EQ(bytes[44], 77);
  EXPECT_EQ(p.Leadership, 77);
  TDrsPlayer d = test::DrsRecord(p);
  EXPECT_EQ(test::Bytes(d)[2 + 29], p.Age);  // Age sits at 31 in a database record
}

TEST(Records, RosterToDatabaseAndBackKeepsAll86Bytes) {
  const TRosPlayer p = Player("Round Trip", 4, 33);
  const TDrsPlayer d = test::DrsRecord(p);
  const auto drsBytes = test::Bytes(d);
  EXPECT_EQ(drsBytes[0], 0);
  EXPECT_EQ(drsBytes[1], 0);
  EXPECT_EQ(test::Bytes(d.Player), test::Bytes(p));
}

TEST(Records, GoalieNamesReadTheSkatersBytes) {
  // A goalie's figures share storage with skater fields, so writing through one name changes the
  // other, as the checks below show.
  TRosPlayer g = Player("Keeper", kGoalie);
  GoaliePim(g) = 12;
  SetGoalsAgainst(g, 201);
  SetGoalieMinutes(g, -3);
  Wins(g) = 30;
  EXPECT_EQ(g.Goals, 12);
  EXPECT_EQ(int{g.Pim}, 201);
  EXPECT_EQ(GoalsAgainst(g), 201);
  EXPECT_EQ(int{g.PlusMinus}, -3);
  EXPECT_EQ(g.Shg, 30);
}

}  // namespace
}  // namespace qvr
