/*
 * Holds the less travelled paths of the text builder: XML escaping, buffer growth and the errors
 * for misused room.
 */
#include "reports/text_builder.h"

#include <algorithm>
#include <stdexcept>

namespace qvr {

char* TextCursor::PutXmlText(char* at, char* end, std::string_view raw) {
  TextCursor out{at, end};
  for (const char c : raw) {
    switch (c) {
      case '&': out.Text("&amp;"); break;
      case '<': out.Text("&lt;"); break;
      case '>': out.Text("&gt;"); break;
      case '"': out.Text("&quot;"); break;
      // Without the cast, bytes from 128 up would be negative where char is signed and would turn
      // into spaces.
      default: out.Char(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    }
  }
  return out.at;
}

void TextCursor::Overflow(size_t needed, size_t room) {
  throw std::logic_error("report text overflows the room reserved for it: " +
                         std::to_string(needed) + " bytes to write, " + std::to_string(room) +
                         " left");
}

// Formats the number again in a buffer that fits any int64_t, just to report its length.
void TextCursor::NumberOverflow(int64_t value, size_t room) {
  char digits[kMaxNumberSize];
  const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Overflow(static_cast<size_t>(digitsEnd - digits), room);
}

void TextBuilder::ForeignCursor() {
  throw std::logic_error("report text committed through a cursor its builder did not reserve last");
}

// The second term guarantees the fit: an empty builder asked for 369 bytes gets 625. Resizing can
// move the buffer, so earlier cursors must not be used afterwards.
void TextBuilder::Grow(size_t size) { buffer_.resize(std::max(2 * buffer_.size(), size_ + size + 256)); }

}  // namespace qvr
