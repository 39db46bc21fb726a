// Names as the program holds them (UTF-8 bytes) and as Windows takes them (16-bit units), so
// that any name survives the trip both ways, even one that is not valid Unicode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qvr {

// The 16-bit units of a UTF-8 text. A surrogate written on its own in three bytes, as
// Utf8FromWide writes one, is taken back as it is. Nothing when the bytes are not UTF-8.
std::optional<std::u16string> WideFromUtf8(std::string_view text);

// The UTF-8 bytes of 16-bit units. A surrogate that is not part of a pair (Windows allows
// them in names) is written in three bytes of its own rather than lost.
std::string Utf8FromWide(std::u16string_view text);

}  // namespace qvr
