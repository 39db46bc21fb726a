#include "data/text.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace qvr {

std::string TrimmedText(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

int64_t Round(long double x) {
  // Round to nearest with ties to even is the default floating-point mode; nearbyint honours it.
  return static_cast<int64_t>(std::nearbyintl(x));
}

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

}  // namespace

int32_t ReadNumberEntry(std::string_view text) {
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
  // Decimal numbers stay within a signed 32-bit value; hexadecimal ones fill all 32 bits, so
  // "$FFFFFFFF" is -1. A digit that would overflow ends the reading like any other misfit.
  const uint64_t limit = base == 16 ? std::numeric_limits<uint32_t>::max()
                                    : uint64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    const uint64_t next = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (next > limit) break;
    value = next;
  }
  const bool wholeTextRead = i == text.size();
  if (negative && wholeTextRead) return static_cast<int32_t>(-static_cast<int64_t>(value));
  if (base == 10 && value > uint64_t{std::numeric_limits<int32_t>::max()}) value /= 10;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace qvr
