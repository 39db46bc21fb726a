/*
 * Converts between UTF-8 and UTF-16 one code point at a time, strictly in one direction and
 * leniently in the other. Decoding gives up at the first malformed sequence, while encoding
 * accepts any units. Neither side rejects a lone surrogate, so what the encoder writes the decoder
 * takes back.
 */
#include "data/wide_text.h"

#include <cstdint>

namespace qvr {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::optional<std::u16string> WideFromUtf8(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t code = 0;
    uint32_t least = 0;  // the smallest code point of this length: shorter forms are refused
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      // C0 and C1 are left out of the range, as they could only begin an overlong form.
      length = 2;
      code = lead & 0x1Fu;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
      least = 0x10000;
    } else {
      return std::nullopt;
    }
    // Tested before the loop, so that byte(k) never reads past a text cut off inside a sequence.
    if (text.size() - i < length) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      if (!IsContinuation(byte(k))) return std::nullopt;
      code = (code << 6) | (byte(k) & 0x3Fu);
    }
    // E0 80 80 gives 0, below 0x800, and F4 90 80 80 gives 0x110000, past the last code point:
    // both are refused.
    if (code < least || code > 0x10FFFF) return std::nullopt;
    if (code >= 0x10000) {
      // 0x1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      code -= 0x10000;
      wide += static_cast<char16_t>(0xD800 + (code >> 10));
      wide += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      wide += static_cast<char16_t>(code);
    }
    i += length;
  }
  return wide;
}

std::string Utf8FromWide(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // A high surrogate without a low one after it keeps its own value and takes the three-byte
      // branch below.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (code >> 18));
      utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

}  // namespace qvr
