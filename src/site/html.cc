/*
 * Turns text and numbers into the form a page holds. League text is code page 1252 and goes byte
 * by byte through AppendUtf8(), escaped or not; typed text is UTF-8 already and only passes
 * through the listing form before it is escaped. The Append functions add to the caller's string,
 * and those that return a string mostly wrap them.
 */
#include "site/html.h"

#include <charconv>

#include "data/text.h"
#include "examine/display_text.h"

namespace qvr::site {

namespace {

// Whether `c` must be written as a character reference; the same set is safe in text and in
// attribute values in quotes.
const char* ReferenceFor(char c) {
  // Null means that the character may stand as it is.
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
  }
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// What code page 1252 puts in 128-159, where ISO-8859-1 has control characters; 0 where it
// puts nothing.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character of a byte of league text; 0 for none.
char16_t CharacterOf(unsigned char byte) {
  // Control characters and the gaps in the table both give 0, which AppendUtf8() turns into the
  // replacement character. From 0xA0 up the byte is the code point itself.
  if (byte < 0x20 || byte == 0x7F) return 0;
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

void AppendCharacter(std::string& out, char16_t c) {
  // One, two or three bytes of UTF-8 by the size of the code point: 0xE9 becomes C3 A9, and 0x20AC
  // becomes E2 82 AC. Surrogates need no care, as CharacterOf() yields none.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

namespace {

void AppendUtf8(std::string& out, std::string_view cp1252, bool escaped) {
  for (const char c : cp1252) {
    const auto byte = static_cast<unsigned char>(c);
    // Only this range needs the test for references, because all the characters that have one are
    // ASCII.
    if (byte >= 0x20 && byte < 0x7F) {
      const char* reference = escaped ? ReferenceFor(c) : nullptr;
      if (reference) out += reference;
      else out += c;
    } else if (const char16_t character = CharacterOf(byte)) {
      AppendCharacter(out, character);
    } else {
      out += kReplacement;
    }
  }
}

}  // namespace

void AppendLeagueText(std::string& out, std::string_view cp1252) { AppendUtf8(out, cp1252, true); }

// The result is not escaped, so it must not go into markup as it stands.
std::string LeagueUtf8(std::string_view cp1252) {
  std::string out;
  AppendUtf8(out, cp1252, false);
  return out;
}

void AppendLeagueUtf8(std::string& out, std::string_view cp1252) { AppendUtf8(out, cp1252, false); }

// Returns a view into the caller's bytes, empty when all are blank. The cast to unsigned matters:
// where char is signed, a letter such as 0xE9 would be negative and be trimmed as a blank.
std::string_view TrimmedField(std::string_view field) {
  // As TrimmedText trims: every byte up to the space is a blank.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  return field;
}

std::string LeagueText(std::string_view cp1252) {
  std::string out;
  AppendLeagueText(out, cp1252);
  return out;
}

// Trimmed before the conversion, since a zero byte used as padding would otherwise come out as a
// replacement character.
std::string TrimmedLeagueText(std::string_view field) { return LeagueText(TrimmedText(field)); }

void AppendTypedText(std::string& out, std::string_view utf8) {
  // The listing form is valid UTF-8 without control characters; only the markup is left.
  for (const char c : examine::DisplayPath(utf8)) {
    if (const char* reference = ReferenceFor(c)) out += reference;
    else out += c;
  }
}

std::string TypedText(std::string_view utf8) {
  std::string out;
  AppendTypedText(out, utf8);
  return out;
}

void AppendNumber(std::string& out, int64_t value) {
  // Most figures of a page are ratings, ages and counts of one or two digits.
  if (value >= 0 && value < 100) {
    if (value >= 10) out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
    return;
  }
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

std::string NumberText(int64_t value) {
  std::string out;
  AppendNumber(out, value);
  return out;
}

// Works in whole units of the last place: 2.05 with two places is 205, giving 2 and a remainder of
// 5, padded to "05". The scaled value must fit in an int64_t, which also limits `places` to 18.
std::string DecimalText(long double value, int places) {
  int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  const int64_t scaled = Round(value * static_cast<long double>(scale));
  // Negated as unsigned, because the lowest int64_t has no positive counterpart. The sign comes
  // from the scaled figure, so a value that rounds to 0 gets no minus.
  const uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::string text = scaled < 0 ? "-" : "";
  text += std::to_string(magnitude / static_cast<uint64_t>(scale));
  if (places > 0) {
    std::string fraction = std::to_string(magnitude % static_cast<uint64_t>(scale));
    text += '.';
    text.append(static_cast<size_t>(places) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

std::string SavePercentageText(double value) {
  std::string text = DecimalText(value, 3);
  // 0.915 is shown as .915, while 1.000 keeps its first digit.
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

std::string GroupedText(int64_t value) {
  const std::string digits = NumberText(value);
  const size_t sign = value < 0 ? 1 : 0;
  std::string text = digits.substr(0, sign);
  for (size_t i = sign; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains, but not before the first digit:
    // 1234567 becomes 1,234,567, and -123456 becomes -123,456.
    if (i > sign && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// Zero gets no sign.
std::string SignedText(int64_t value) { return value > 0 ? "+" + NumberText(value) : NumberText(value); }

}  // namespace qvr::site
