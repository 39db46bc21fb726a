// Report text built in place: numbers in plain decimal and record texts made safe for XML.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "reports/text_builder.h"

namespace qvr {
namespace {

TEST(TextBuilder, NumbersArePlainDecimalWithAMinusSignWhenNegative) {
  const int64_t values[] = {0,         7,           9,          10,         42,          99,
                            100,       101,         255,        999,        1000,        4095,
                            65535,     99999,       100000,     2147483647, -1,          -9,
                            -10,       -99,         -100,       -12345,     -32768,      -2147483648LL,
                            1234567890123LL, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
  TextBuilder text;
  std::string want;
  for (const int64_t value : values) {
    TextCursor out = text.Reserve(kMaxNumberSize + 1);
    out.Number(value);
    out.Char(';');
    text.Commit(out);
    want += std::to_string(value) + ";";
  }
  EXPECT_EQ(text.view(), want);
}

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

}  // namespace
}  // namespace qvr
