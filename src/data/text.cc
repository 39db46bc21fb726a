/*
 * Trims text by moving two bounds inward over a view, and parses typed numbers in one
 * left-to-right pass: spaces, sign, base prefix, digits, then the range check. The parser's digit
 * helper ends the reading by returning -1.
 */
#include "data/text.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace qvr {

std::string_view TrimmedView(std::string_view text) {
  // Without the cast, bytes from 128 up would be negative where char is signed, and be trimmed as
  // blanks.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string TrimmedText(std::string_view text) { return std::string(TrimmedView(text)); }

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  // Refuses the letters in base 10, so "12a" stops after 12.
  return v < base ? v : -1;
}

}  // namespace

std::optional<int32_t> ReadNumberEntry(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (text.substr(i, 2) == "0x") {
    base = 16;
    i += 2;
  }
  // Every digit is read; once the value passes what any 32-bit number can hold it only has
  // to stay too large, so it stops growing there.
  constexpr uint64_t kTooLarge = uint64_t{1} << 32;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    // The old value is at most 2^32, so times 16 plus 15 cannot overflow 64 bits.
    value = std::min(kTooLarge, value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit));
  }
  const bool wholeTextRead = i == text.size();
  // "-12" gives -12, but "-12a" gives 12.
  const int64_t signedValue = negative && wholeTextRead ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  // Checked after the sign, so "-2147483648" passes while "2147483648" is refused.
  if (signedValue < std::numeric_limits<int32_t>::min() || signedValue > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(signedValue);
}

}  // namespace qvr
