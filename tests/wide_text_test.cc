// Names between UTF-8 and Windows' 16-bit units: every name makes the trip both ways whole,
// and bytes that are not UTF-8 are told apart rather than guessed at.
#include <gtest/gtest.h>

#include "data/wide_text.h"

namespace qvr {
namespace {

TEST(WideText, NamesInEveryScriptMakeTheTripBothWays) {
  const struct {
    const char* utf8;
    std::u16string wide;
  } cases[] = {
      {"league.ros", u"league.ros"},
      {"", u""},
      {"M\xC3\xBCnchen", u"M\u00FCnchen"},                           // two bytes
      {"\xD0\x9B\xD0\xB8\xD0\xB3\xD0\xB0", u"\u041B\u0438\u0433\u0430"},  // Cyrillic
      {"\xE6\x9D\xB1\xE4\xBA\xAC", u"\u6771\u4EAC"},                  // three bytes
      {"\xF0\x9F\x98\x80", u"\U0001F600"},                            // four bytes: a surrogate pair
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      // A surrogate on its own, which Windows allows in a name, in three bytes of its own.
      {"a\xED\xA0\x80" "b", std::u16string{u'a', char16_t{0xD800}, u'b'}},
      {"\xED\xB0\x80", std::u16string{char16_t{0xDC00}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.utf8;
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
  }
}

TEST(WideText, BytesThatAreNotUtf8AreToldApart) {
  for (const char* bytes : {
           "M\xFCnchen",          // a single byte of an older code page
           "\x80",                // a continuation byte with no lead
           "\xC3",                // a lead with no continuation
           "\xC3(",               // a lead followed by no continuation
           "\xC0\xAF",            // an overlong "/", which must never pass for one
           "\xE0\x80\xAF",        // the same in three bytes
           "\xF0\x80\x80\xAF",    // and in four
           "\xF4\x90\x80\x80",    // past the last code point
           "\xF8\x88\x80\x80\x80",
       }) {
    EXPECT_EQ(WideFromUtf8(bytes), std::nullopt) << testing::PrintToString(std::string(bytes));
  }
}

}  // namespace
}  // namespace qvr
