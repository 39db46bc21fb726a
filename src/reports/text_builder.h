// Report text built in place: a report reserves room for a line or a block, writes texts,
// characters and plain decimal numbers into it through a cursor, and keeps what it wrote.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qvr {

// The most bytes a number takes: "-9223372036854775808".
inline constexpr size_t kMaxNumberSize = 20;
// The most bytes a record text of `size` bytes takes once made safe for XML ("&quot;").
constexpr size_t MaxXmlTextSize(size_t size) { return 6 * size; }

// Writes a text taken from a record as XML character data or attribute value: & < > and the
// double quote become their entities, and control bytes, which XML does not allow, become
// spaces. Every other byte, 127 to 255 included, is kept as it is. Returns the end.
char* PutXmlText(char* at, std::string_view raw);

// Writes at a place inside room reserved beforehand.
struct TextCursor {
  char* at;

  void Text(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void Char(char c) { *at++ = c; }
  void LineEnd() { Text("\r\n"); }
  void XmlText(std::string_view raw) { at = PutXmlText(at, raw); }

  // `value` in decimal, without padding, with a minus sign when negative.
  void Number(int64_t value) {
    if (value < 0) *at++ = '-';
    uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Most numbers in a report are bytes, so the short ones take the shortest way.
    if (rest < 10) {
      *at++ = static_cast<char>('0' + rest);
      return;
    }
    if (rest < 100) {
      std::memcpy(at, kDigitPairs + 2 * rest, 2);
      at += 2;
      return;
    }
    size_t digits = 3;
    for (uint64_t high = rest / 1000; high != 0; high /= 10) ++digits;
    char* digit = at + digits;
    at = digit;
    for (; rest >= 100; rest /= 100) {
      digit -= 2;
      std::memcpy(digit, kDigitPairs + 2 * (rest % 100), 2);
    }
    if (rest >= 10) {
      std::memcpy(digit - 2, kDigitPairs + 2 * rest, 2);
    } else {
      *--digit = static_cast<char>('0' + rest);
    }
  }

  // "00" to "99", two characters each.
  static const char kDigitPairs[201];
};

class TextBuilder {
 public:
  // A cursor at the end of the text, with room for `size` more bytes behind it.
  TextCursor Reserve(size_t size) {
    if (size_ + size > buffer_.size()) [[unlikely]]
      Grow(size);
    reserved_ = size_ + size;
    return TextCursor{buffer_.data() + size_};
  }
  // Keeps what was written through a cursor from the last Reserve.
  void Commit(const TextCursor& cursor) {
    size_ = static_cast<size_t>(cursor.at - buffer_.data());
    assert(size_ <= reserved_);
  }

  std::string_view view() const { return std::string_view(buffer_.data(), size_); }
  void Clear() { size_ = 0; }

 private:
  // At least doubles the buffer, so that growing costs little over a whole report.
  void Grow(size_t size);

  std::string buffer_;
  size_t size_ = 0;
  size_t reserved_ = 0;
};

}  // namespace qvr
