// Report text built in place: a report reserves room for a line or a block, writes texts,
// characters and plain decimal numbers into it through a cursor, and keeps what it wrote.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "data/text.h"

namespace qvr {

// The most bytes a number takes: "-9223372036854775808".
inline constexpr size_t kMaxNumberSize = 20;

// The most bytes a record text of `size` bytes takes once made safe for XML ("&quot;").
constexpr size_t MaxXmlTextSize(size_t size) { return 6 * size; }
// How much report text is gathered before it goes to the file: a piece that large goes to the
// file in one write, without passing through the file's own buffer.
inline constexpr size_t kReportPiece = 1 << 16;

// Writes at a place inside room reserved beforehand, never past `end`. The room of a line is
// worked out by hand where the line is made; a write that does not fit means that sum is
// wrong, so it throws std::logic_error instead of writing over whatever lies behind the room.
// What was written before the failing write stays where it is, uncommitted.
struct TextCursor {
  char* at;
  char* end;

  void Text(std::string_view text) {
    if (text.size() > Room()) [[unlikely]]
      Overflow(text.size(), Room());
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void Char(char c) {
    if (at == end) [[unlikely]]
      Overflow(1, Room());
    *at++ = c;
  }
  void LineEnd() { Text("\r\n"); }

  // `value` in decimal, without padding, with a minus sign when negative.
  void Number(int64_t value) {
    // A small number, with room for the sign and the table's four bytes, comes from the table.
    // Any other goes out of line, so that this stays small enough to inline everywhere.
    if (static_cast<uint64_t>(value + kSmallNumbers - 1) < 2 * kSmallNumbers - 1 && end - at >= 5) [[likely]] {
      *at = '-';
      at += value < 0;
      const SmallNumberText& text = kSmallNumberTexts[static_cast<size_t>(value < 0 ? -value : value)];
      std::memcpy(at, &text, sizeof text);
      at += text.length;
      return;
    }
    at = PutNumber(at, end, value);
  }

  // A byte field's value in decimal, from the table where there is room for its four bytes.
  void Byte(uint8_t value) {
    if (end - at >= 4) [[likely]] {
      const SmallNumberText& text = kSmallNumberTexts[value];
      std::memcpy(at, &text, sizeof text);
      at += text.length;
      return;
    }
    at = PutNumber(at, end, value);
  }

  // A text taken from a record, as XML character data or attribute value: & < > and the
  // double quote become their entities, and control bytes, which XML does not allow, become
  // spaces. Every other byte, 127 to 255 included, is kept as it is.
  void XmlText(std::string_view raw) { at = PutXmlText(at, end, raw); }

  size_t Room() const { return static_cast<size_t>(end - at); }

 private:
  // Takes and returns the place rather than the cursor, so that a call leaves the caller's
  // cursor in registers.
  static char* PutXmlText(char* at, char* end, std::string_view raw);
  static char* PutNumber(char* at, char* end, int64_t value);
  // Out of line and cold, so that a check costs the hot path a compare and a jump; static for the
  // same reason as PutXmlText.
  [[noreturn, gnu::cold]] static void Overflow(size_t needed, size_t room);
  [[noreturn, gnu::cold]] static void NumberOverflow(int64_t value, size_t room);
};

class TextBuilder {
 public:
  // A cursor at the end of the text, with room for `size` more bytes behind it.
  TextCursor Reserve(size_t size) {
    if (size_ + size > buffer_.size()) [[unlikely]]
      Grow(size);
    reserved_ = size_ + size;
    return TextCursor{buffer_.data() + size_, buffer_.data() + reserved_};
  }
  // Keeps what was written through the cursor from the last Reserve.
  void Commit(const TextCursor& cursor) {
    if (cursor.end != buffer_.data() + reserved_) [[unlikely]]
      ForeignCursor();
    size_ = static_cast<size_t>(cursor.at - buffer_.data());
  }

  std::string_view view() const { return std::string_view(buffer_.data(), size_); }
  size_t size() const { return size_; }
  void Clear() { size_ = 0; }

 private:
  // At least doubles the buffer, so that growing costs little over a whole report.
  void Grow(size_t size);
  // A cursor from another builder, or from an earlier Reserve of this one, would set the
  // text's end somewhere outside its buffer.
  [[noreturn, gnu::cold]] static void ForeignCursor();

  std::string buffer_;
  size_t size_ = 0;
  size_t reserved_ = 0;
};

}  // namespace qvr
