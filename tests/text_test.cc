/*
 * Checks helpers that work on values alone: rounding, trimming, reading typed numbers, clamping,
 * the random generator and the content hash. Two of the generator tests start a pair of instances
 * from the same state and draw from them in step, because one draw too many or too few shifts all
 * that follow. The hash test holds one digest against the same bytes fed in pieces.
 */
#include <gtest/gtest.h>

#include "data/content_hash.h"
#include "data/random.h"
#include "data/text.h"

namespace qvr {
namespace {

TEST(Round, HalvesGoToTheEvenNeighbour) {
  // 170 / 68 is exactly 2.5 and goes down to 2, while 238 / 68 is 3.5 and goes up to 4, so
  // quotients follow the same rule as literals.
  const struct { long double x; int64_t want; } cases[] = {
      {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {1.5L, 2},
      {2.4999L, 2}, {2.5001L, 3}, {-0.4L, 0}, {7.0L, 7}, {170.0L / 68.0L, 2}, {238.0L / 68.0L, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.want) << static_cast<double>(c.x);
}

TEST(TrimmedText, RemovesBlanksAndControlBytesAtBothEnds) {
  using namespace std::string_literals;
  EXPECT_EQ(TrimmedText("Smith"s + std::string(17, ' ')), "Smith");
  EXPECT_EQ(TrimmedText("Smith"s + std::string(17, '\0')), "Smith");
  EXPECT_EQ(TrimmedText("  \t\x01Jan Berg\x1f\0 "s), "Jan Berg");
  EXPECT_EQ(TrimmedText("A  B"), "A  B");
  EXPECT_EQ(TrimmedText(std::string(22, '\0')), "");
  // Where char is signed, 0xE9 is negative, so a plain comparison with a space would trim it.
  EXPECT_EQ(TrimmedText("\xe9t\xe9"), "\xe9t\xe9");  // bytes above 127 are characters, not blanks
}

TEST(ReadNumberEntry, ReadsTheNumberInFrontOfTheText) {
  // Leading spaces are skipped but a tab is not, so "\t5" gives 0. Text after the digits ends the
  // number and drops a minus sign: "-12a" and "-12 " give 12, while "-5" stays -5. A lower-case 0x
  // marks hex, but "0X10" stops after its 0.
  const struct { const char* text; int32_t want; } cases[] = {
      {"82", 82},       {"  82", 82},     {"+7", 7},        {"-5", -5},        {"-12a", 12},
      {"2001x", 2001},  {"", 0},          {"abc", 0},       {"-", 0},          {" - 5", 0},
      {"$1F", 31},      {"x10", 16},      {"X10", 16},      {"0x10", 16},      {"0X10", 0},
      {"$", 0},         {"0x", 0},        {"-$10", -16},    {"$10g", 16},      {"\t5", 0},
      {"007", 7},       {"12 ", 12},      {"-12 ", 12},     {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},     {"$7FFFFFFF", 2147483647},          {"-$80000000", -2147483648LL},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNumberEntry(c.text), c.want) << '"' << c.text << '"';
}

TEST(ReadNumberEntry, RefusesValuesOutsideThe32BitRangeRatherThanCuttingThem) {
  // "$FFFFFFFF" must not turn into -1, nor " +4294967296", which is 2^32, into 0. A refusal is
  // nullopt, distinct from the 0 given for text without a number.
  for (const char* text : {"2147483648", "-2147483649", "21474836479", "-2147483649x", "$FFFFFFFF", "$80000000",
                           "99999999999999999999999", "-$80000001", " +4294967296"})
    EXPECT_EQ(ReadNumberEntry(text), std::nullopt) << '"' << text << '"';
}

TEST(ClampToByte, StoresOrdinaryIntegersWithinAByte) {
  EXPECT_EQ(ClampToByte(-1), 0);
  EXPECT_EQ(ClampToByte(0), 0);
  EXPECT_EQ(ClampToByte(254), 254);
  EXPECT_EQ(ClampToByte(256), 255);
  EXPECT_EQ(ClampToByte(1000), 255);
}

TEST(Random, StartsAtZeroAndAdvancesOnEveryDraw) {
  Random random;
  EXPECT_EQ(random.state(), 0u);
  // A range of 0 yields 0 but still advances the state, here to 0 * 134775813 + 1 = 1.
  EXPECT_EQ(random.Draw(0), 0u);  // state 1
  EXPECT_EQ(random.state(), 1u);
  EXPECT_EQ(random.Draw(1), 0u);  // state 134775814
  EXPECT_EQ(random.state(), 134775814u);
  // Next state 134775814 * 134775813 + 1 mod 2^32 = 3698175007; 3698175007 * 100 >> 32 = 86.
  EXPECT_EQ(random.Draw(100), 86u);
  EXPECT_EQ(random.state(), 3698175007u);
}

TEST(Random, DrawsStayBelowTheRangeAndRepeatFromAFreshStart) {
  Random first, second;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t n = static_cast<uint32_t>(i % 13 + 1);
    const uint32_t drawn = first.Draw(n);
    EXPECT_LT(drawn, n);
    EXPECT_EQ(drawn, second.Draw(n));
  }
}

TEST(Random, DrawsMadeAtOnceAreTheDrawsOneByOne) {
  Random oneByOne, atOnce;
  for (int round = 0; round < 200; ++round) {
    const uint32_t n = static_cast<uint32_t>(round % 7 == 0 ? 0 : round * 37 + 1);
    size_t next = 0;
    atOnce.DrawEach<11>(n, [&](size_t k, uint32_t drawn) {
      EXPECT_EQ(k, next++);
      EXPECT_EQ(drawn, oneByOne.Draw(n));
    });
    EXPECT_EQ(next, 11u);
    atOnce.DrawEach<1>(n, [&](size_t, uint32_t drawn) { EXPECT_EQ(drawn, oneByOne.Draw(n)); });
    ASSERT_EQ(atOnce.state(), oneByOne.state()) << round;
    // R(100), then R(5) only below 50: one draw or two, as the sequence gives.
    const uint32_t chance = oneByOne.Draw(100);
    const uint32_t growth = chance < 50 ? oneByOne.Draw(5) : 0;
    EXPECT_EQ(atOnce.DrawWhenBelow(100, 50, 5), growth);
    // Only the state tells apart the two ways to get 0: a chance of 50 or more, which takes one
    // draw, and a second draw that happens to be 0.
    ASSERT_EQ(atOnce.state(), oneByOne.state()) << round;
  }
}

// The hash is the one a person checks a file by (xxhsum -H2), however the bytes come: whole or
// in pieces of any size, past every block the hash works in.
TEST(ContentHash, IsTheHashXxhsumGivesInWholeOrInPieces) {
  std::string pattern(100000, '\0');
  for (size_t k = 0; k < pattern.size(); ++k) pattern[k] = static_cast<char>((k * 7 + 3) % 256);
  EXPECT_EQ(HashOf("abc"), "06b05ab6733a618578af5f94892f3950");
  EXPECT_EQ(HashOf(pattern), "d9e155dd16e141d00c056f6fcc340974");
  // Sizes such as 63 do not divide 100000, so substr cuts the last piece short: 65536 leaves one
  // of 34464 bytes.
  for (const size_t piece : {1, 63, 64, 240, 1000, 1024, 4096, 65536}) {
    ContentHash hash;
    for (size_t at = 0; at < pattern.size(); at += piece) hash.Add(std::string_view(pattern).substr(at, piece));
    EXPECT_EQ(hash.Hex(), "d9e155dd16e141d00c056f6fcc340974") << piece;
  }
}

}  // namespace
}  // namespace qvr
