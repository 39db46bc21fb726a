// Small text and number helpers shared by every operation: trimming, rounding and the
// number entry of the input boxes.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvr {

// Removes every leading and trailing character of code 0 to 32.
std::string TrimmedText(std::string_view text);
// The same, as a view into `text`, for a caller that only copies it on.
std::string_view TrimmedView(std::string_view text);

// The digits of 0 to 999, most of the numbers a record holds, made once: three bytes each, of
// which the first `length` count. The four bytes go together in one move where there is room
// for them, the bytes past the digits to be written over by what follows.
struct SmallNumberText {
  char digits[3];
  uint8_t length;
};
static_assert(sizeof(SmallNumberText) == 4);
inline constexpr size_t kSmallNumbers = 1000;
inline constexpr std::array<SmallNumberText, kSmallNumbers> kSmallNumberTexts = [] {
  std::array<SmallNumberText, kSmallNumbers> texts{};
  for (size_t value = 0; value < kSmallNumbers; ++value) {
    SmallNumberText& text = texts[value];
    const auto digit = [](size_t d) { return static_cast<char>('0' + d); };
    if (value >= 100) text = {{digit(value / 100), digit(value / 10 % 10), digit(value % 10)}, 3};
    else if (value >= 10) text = {{digit(value / 10), digit(value % 10), 0}, 2};
    else text = {{digit(value), 0, 0}, 1};
  }
  return texts;
}();

// Byte fields are computed as ordinary integers and stored within 0..255.
inline uint8_t ClampToByte(int64_t value) {
  return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Nearest integer, halves to the even neighbour. Round to nearest with ties to even is the
// default floating-point mode, and the x87 store of an integer rounds in it, as llrint does;
// written here, the development of a whole league spends no call on each of its roundings.
inline int64_t Round(long double x) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  int64_t rounded;
  __asm__("fistpll %0" : "=m"(rounded) : "t"(x) : "st");
  return rounded;
#else
  return static_cast<int64_t>(std::llrintl(x));
#endif
}

// Reads typed text as a whole number: leading spaces, an optional sign, then decimal digits
// or hexadecimal ones after "$", "x", "X" or "0x". Reading stops at the first character that
// does not fit; a minus sign counts only when the whole text was read; no digits read as 0.
// Nothing when the digits give a value outside the 32-bit signed range: such a text is
// refused, never cut short or wrapped.
std::optional<int32_t> ReadNumberEntry(std::string_view text);

}  // namespace qvr
