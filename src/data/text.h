// Small text and number helpers shared by every operation: trimming, rounding and the
// number entry of the input boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvr {

// Removes every leading and trailing character of code 0 to 32.
std::string TrimmedText(std::string_view text);
// The same, as a view into `text`, for a caller that only copies it on.
std::string_view TrimmedView(std::string_view text);

// Byte fields are computed as ordinary integers and stored within 0..255.
inline uint8_t ClampToByte(int64_t value) {
  return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Nearest integer, halves to the even neighbour.
int64_t Round(long double x);

// Reads typed text as a whole number: leading spaces, an optional sign, then decimal digits
// or hexadecimal ones after "$", "x", "X" or "0x". Reading stops at the first character that
// does not fit; a minus sign counts only when the whole text was read; no digits read as 0.
// Nothing when the digits give a value outside the 32-bit signed range: such a text is
// refused, never cut short or wrapped.
std::optional<int32_t> ReadNumberEntry(std::string_view text);

}  // namespace qvr
