/*
 * Holds the slower paths of the cursor and the builder: escaping, numbers that miss the
 * small-number table, growth and the errors. PutXmlText and PutNumber return the place behind what
 * they wrote, and the calling cursor moves there only then, so a throw leaves it where it was.
 */
#include "reports/text_builder.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qvr {

namespace {

// The bytes that XML text and attribute values take as they are.
constexpr std::array<bool, 256> kPlainInXml = [] {
  std::array<bool, 256> plain{};
  for (size_t byte = 32; byte < plain.size(); ++byte) plain[byte] = byte != '&' && byte != '<' && byte != '>' && byte != '"';
  return plain;
}();

// Where char is signed, byte 233 would be -23 and index outside the table without the cast.
bool PlainInXml(char c) { return kPlainInXml[static_cast<unsigned char>(c)]; }

}  // namespace

char* TextCursor::PutXmlText(char* at, char* end, std::string_view raw) {
  // Most record texts are plain: copied whole when they fit.
  if (raw.empty()) return at;
  // Plain text that does not fit also takes the loop below, whose cursor throws at the first byte
  // without room.
  if (raw.size() <= static_cast<size_t>(end - at) && std::all_of(raw.begin(), raw.end(), PlainInXml)) {
    std::memcpy(at, raw.data(), raw.size());
    return at + raw.size();
  }
  TextCursor out{at, end};
  for (const char c : raw) {
    switch (c) {
      case '&': out.Text("&amp;"); break;
      case '<': out.Text("&lt;"); break;
      case '>': out.Text("&gt;"); break;
      case '"': out.Text("&quot;"); break;
      // Without the cast, bytes from 128 up could count as negative and turn into spaces.
      default: out.Char(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    }
  }
  return out.at;
}

char* TextCursor::PutNumber(char* at, char* end, int64_t value) {
  const std::to_chars_result written = std::to_chars(at, end, value);
  if (written.ec != std::errc()) [[unlikely]]
    NumberOverflow(value, static_cast<size_t>(end - at));
  return written.ptr;
}

void TextCursor::Overflow(size_t needed, size_t room) {
  throw std::logic_error("report text overflows the room reserved for it: " +
                         std::to_string(needed) + " bytes to write, " + std::to_string(room) +
                         " left");
}

// Formats the number again, in room enough for any value, just to learn its length: -1500 with 3
// bytes left is reported as 5 bytes to write.
void TextCursor::NumberOverflow(int64_t value, size_t room) {
  char digits[kMaxNumberSize];
  const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Overflow(static_cast<size_t>(digitsEnd - digits), room);
}

void TextBuilder::ForeignCursor() {
  throw std::logic_error("report text committed through a cursor its builder did not reserve last");
}

// A first Reserve of 55 bytes makes the buffer max(0, 0 + 55 + 256) = 311 bytes long. Resizing may
// move the text, so cursors reserved earlier must not be used afterwards.
void TextBuilder::Grow(size_t size) { buffer_.resize(std::max(2 * buffer_.size(), size_ + size + 256)); }

}  // namespace qvr
