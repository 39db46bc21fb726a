// Report text built in place: numbers in plain decimal, record texts made safe for XML, and
// every write kept inside the room reserved for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "reports/text_builder.h"

namespace qvr {
namespace {

// The values sit on both sides of the steps where the digit count changes, and at both ends of the
// 64-bit range. All go into one builder, so a number that wrote a byte too many or too few would
// also shift what follows it.
TEST(TextBuilder, NumbersArePlainDecimalWithAMinusSignWhenNegative) {
  const int64_t values[] = {0,         7,           9,          10,         42,          99,
                            100,       101,         255,        999,        1000,        4095,
                            65535,     99999,       100000,     2147483647, -1,          -9,
                            -10,       -99,         -100,       -12345,     -32768,      -2147483648LL,
                            1234567890123LL, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
  TextBuilder text;
  std::string want;
  for (const int64_t value : values) {
    // The extra byte is for the separator; kMaxNumberSize covers the digits and the minus sign
    // alone.
    TextCursor out = text.Reserve(kMaxNumberSize + 1);
    out.Number(value);
    out.Char(';');
    text.Commit(out);
    want += std::to_string(value) + ";";
  }
  EXPECT_EQ(text.view(), want);
}

// Markup characters become entities, bytes below 0x20 become one blank each, and bytes from 0x7f
// up pass through unchanged, so the text may still hold bytes that are not UTF-8.
TEST(TextBuilder, RecordTextsLoseMarkupAndControlBytesAndKeepTheRest) {
  const struct {
    std::string raw, want;
  } cases[] = {
      {"Ola Berg", "Ola Berg"},
      {"R&D <\"x\">", "R&amp;D &lt;&quot;x&quot;&gt;"},
      {"it's", "it's"},  // an apostrophe needs nothing inside double quotes or text
      {std::string("W\0\t\r\n\x1f", 6), "W     "},
      {"\x7f\x80\xe9\xff", "\x7f\x80\xe9\xff"},
      {std::string(22, '"'), [] {
         std::string s;
         for (int k = 0; k < 22; ++k) s += "&quot;";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    TextBuilder text;
    // The room is worked out from the raw length before the content is looked at, so it has to
    // cover the worst case: 22 quotes become 22 * 6 = 132 bytes.
    TextCursor out = text.Reserve(MaxXmlTextSize(c.raw.size()));
    out.XmlText(c.raw);
    text.Commit(out);
    EXPECT_EQ(text.view(), c.want);
  }
}

TEST(TextBuilder, GrowsAsItIsFilledAndStartsAgainWhenCleared) {
  TextBuilder text;
  std::string want;
  for (int k = 0; k < 5000; ++k) {
    TextCursor out = text.Reserve(64);
    out.Text("line ");
    out.Number(k);
    out.LineEnd();
    text.Commit(out);
    want += "line " + std::to_string(k) + "\r\n";
  }
  EXPECT_EQ(text.view(), want);
  text.Clear();
  TextCursor out = text.Reserve(1);
  out.Char('x');
  text.Commit(out);
  EXPECT_EQ(text.view(), "x");
}

TEST(TextBuilder, NumbersExactlyFillingTheirRoomFitAndOneByteLessThrows) {
  const struct {
    int64_t value;
    std::string_view want;
  } cases[] = {
      {0, "0"},
      {9, "9"},
      {-1, "-1"},
      {99, "99"},
      {100, "100"},
      {-100, "-100"},
      {4294967296LL, "4294967296"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    TextBuilder text;
    TextCursor out = text.Reserve(c.want.size());
    out.Number(c.value);
    // No room left over shows that the digit count was exact, which matters most at 99 and 100 and
    // at the smallest value, whose positive counterpart does not fit in an int64_t.
    EXPECT_EQ(out.Room(), 0u);
    text.Commit(out);
    EXPECT_EQ(text.view(), c.want);

    TextBuilder tight;
    // For the one-digit values this reserves 0 bytes, so the very first byte must already be
    // refused.
    TextCursor shortByOne = tight.Reserve(c.want.size() - 1);
    EXPECT_THROW(shortByOne.Number(c.value), std::logic_error);
  }
}

// The text of the logic_error that `write` throws, or nothing when it throws none.
std::string OverflowText(const std::function<void(TextCursor&)>& write, TextCursor& out) {
  try {
    write(out);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  // An empty text matches none of the expected messages, so a write that wrongly succeeds fails
  // the comparison in the caller.
  return "";
}

TEST(TextBuilder, AWritePastTheRoomThrowsAndWritesNothingBehindIt) {
  const struct {
    const char* what;
    size_t room;
    std::function<void(TextCursor&)> write;
    // Text and numbers are measured whole before anything is written: -5 in one byte reports 2
    // needed and 1 left. XML text is counted piece by piece: "a&b" in 5 bytes places the "a", then
    // needs 5 for the entity with 4 left.
    size_t needed, left;  // at the failing write
  } cases[] = {
      {"text one byte too long", 3, [](TextCursor& out) { out.Text("abcd"); }, 4, 3},
      {"text after a full room", 2, [](TextCursor& out) { out.Text("ab"); out.Text("c"); }, 1, 0},
      {"char after a full room", 2, [](TextCursor& out) { out.Text("ab"); out.Char('c'); }, 1, 0},
      {"char in no room", 0, [](TextCursor& out) { out.Char('c'); }, 1, 0},
      {"line end with one byte left", 1, [](TextCursor& out) { out.LineEnd(); }, 2, 1},
      {"number one digit too long", 4, [](TextCursor& out) { out.Number(12345); }, 5, 4},
      {"minus sign without room for the digit", 1, [](TextCursor& out) { out.Number(-5); }, 2, 1},
      {"smallest number", kMaxNumberSize - 1,
       [](TextCursor& out) { out.Number(std::numeric_limits<int64_t>::min()); }, kMaxNumberSize,
       kMaxNumberSize - 1},
      {"number after a full room", 3, [](TextCursor& out) { out.Text("abc"); out.Number(0); }, 1, 0},
      {"XML entity cut by the end", 5, [](TextCursor& out) { out.XmlText("a&b"); }, 5, 4},
      {"XML text one byte too long", 3, [](TextCursor& out) { out.XmlText("abcd"); }, 1, 0},
      {"XML quote in the room of the raw text", 6, [](TextCursor& out) { out.XmlText("\"x\""); }, 1, 0},
  };
  const std::string earlier = "earlier line\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Over a room of its own, with guard bytes behind it that must stay as they are.
    std::string room(c.room + 8, '#');
    // The cursor is built straight from a begin and an end pointer, so the end can be set 8 bytes
    // before the string really stops and an overrun lands in the guard bytes.
    TextCursor bare{room.data(), room.data() + c.room};
    EXPECT_EQ(OverflowText(c.write, bare), "report text overflows the room reserved for it: " +
                                               std::to_string(c.needed) + " bytes to write, " +
                                               std::to_string(c.left) + " left");
    EXPECT_EQ(room.substr(c.room), std::string(8, '#'));

    // Through a builder: the text committed before stays, and the builder goes on working.
    TextBuilder text;
    TextCursor first = text.Reserve(earlier.size());
    first.Text(earlier);
    text.Commit(first);
    TextCursor out = text.Reserve(c.room);
    // The cursor is dropped without a Commit, so whatever it wrote before throwing, such as the
    // "ab" of a full room, never becomes part of the view.
    EXPECT_THROW(c.write(out), std::logic_error);
    EXPECT_EQ(text.view(), earlier);
    // A new Reserve takes the place of the abandoned one, and its text follows directly on the
    // last committed byte.
    TextCursor next = text.Reserve(1);
    next.Char('x');
    text.Commit(next);
    EXPECT_EQ(text.view(), earlier + "x");
  }
}

TEST(TextBuilder, ACursorItDidNotReserveLastIsRefused) {
  TextBuilder text, other;
  // The cursor is filled correctly within its own 4 bytes, so the refusal can only come from its
  // belonging to another builder.
  TextCursor foreign = other.Reserve(4);
  foreign.Text("abcd");
  EXPECT_THROW(text.Commit(foreign), std::logic_error);
  EXPECT_EQ(text.view(), "");
}

}  // namespace
}  // namespace qvr
