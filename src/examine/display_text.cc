/*
 * Turns stored league bytes and file paths into printable UTF-8, and measures and cuts the result
 * by columns. League text is read as Latin-1, one byte a character, while a path is taken as UTF-8
 * already and only what is not printable in it is escaped. FitToWidth works on text that
 * DisplayText has made, where a backslash always starts an escape, so escaping comes before
 * cutting.
 */
#include "examine/display_text.h"

#include <cstdint>

namespace qvr::examine {

namespace {

void AppendUtf8(std::string& out, unsigned char byte) {
  if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    // A Latin-1 byte is its own code point, so two bytes are enough: 0xE9 becomes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
  }
}

// Always four characters, as in "\x0A"; FitToWidth relies on that length.
void AppendEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

bool IsControl(unsigned char byte) { return byte < 0x20 || (byte >= 0x7F && byte < 0xA0); }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `text` that is not a control
// character; 0 when there is none.
size_t PrintableUtf8Length(std::string_view text) {
  // `text` must not be empty.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return IsControl(lead) ? 0 : 1;
  size_t length = 0;
  uint32_t code = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and up only values beyond Unicode. The
  // mask keeps the lead's share of the code: E2 82 AC builds 0x2, 0x82, then 0x20AC.
  if (lead >= 0xC2 && lead < 0xE0) length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead < 0xF0) length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead < 0xF5) length = 4, code = lead & 0x07;
  else return 0;
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(next)) return 0;
    code = code << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates, values beyond Unicode and the C1 controls are not text.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The smallest code is looked up by length: E0 80 80 gives 0, below 0x800, and is refused.
  if (code < kSmallest[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF || code < 0xA0) return 0;
  return length;
}

}  // namespace

std::string_view WithoutZeroPadding(std::string_view bytes) {
  const auto end = bytes.find_last_not_of('\0');
  return bytes.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

void AppendDisplayText(std::string& out, std::string_view bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) {
      AppendEscape(out, byte);
    } else if (byte == '\\') {
      // Doubled, so that a stored backslash before "x0A" cannot be taken for an escape.
      out += "\\\\";
    } else {
      AppendUtf8(out, byte);
    }
  }
}

std::string DisplayText(std::string_view bytes) {
  std::string out;
  AppendDisplayText(out, bytes);
  return out;
}

std::string DisplayPath(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    const size_t length = PrintableUtf8Length(path);
    if (length == 0) {
      // Only one byte is given up, so a valid character right after a bad byte is still kept.
      AppendEscape(out, static_cast<unsigned char>(path[0]));
      path.remove_prefix(1);
    } else {
      out.append(path.substr(0, length));
      path.remove_prefix(length);
    }
  }
  return out;
}

size_t DisplayWidth(std::string_view displayed) {
  size_t width = 0;
  for (char c : displayed) width += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return width;
}

std::string FitToWidth(std::string_view displayed, size_t width) {
  if (DisplayWidth(displayed) <= width) return std::string(displayed);
  if (width == 0) return {};
  // Character by character, an escape as one unit, until one column is left for "~".
  std::string out;
  size_t used = 0;
  size_t i = 0;
  while (i < displayed.size()) {
    size_t length = 1;
    if (displayed[i] == '\\' && i + 1 < displayed.size()) {
      // Four for "\x0A", two for a doubled backslash.
      length = displayed[i + 1] == 'x' ? 4 : 2;
    } else {
      while (i + length < displayed.size() && IsContinuation(static_cast<unsigned char>(displayed[i + length])))
        ++length;
    }
    const size_t columns = displayed[i] == '\\' ? length : 1;
    // `width` is at least 1 here, so the subtraction cannot wrap. "abcdef" in 4 gives "abc~";
    // "ab\x0A" in 5 gives "ab~", as the escape does not fit whole.
    if (used + columns > width - 1) break;
    out.append(displayed.substr(i, length));
    used += columns;
    i += length;
  }
  out += '~';
  return out;
}

}  // namespace qvr::examine
