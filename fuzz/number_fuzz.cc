// Feeds arbitrary text to number entry and every input box's rule, and checks the reading
// against a plain restatement of the rule with wide integers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/input.h"
#include "app/questions.h"
#include "data/text.h"

namespace {

int Digit(char c, int base) {
  int v = 36;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// The same rule, written the long way: digits are gathered as text, their value compared as
// a wide number.
std::optional<int32_t> Reference(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) base = 16, ++i;
  else if (text.substr(i, 2) == "0x") base = 16, i += 2;
  size_t end = i;
  while (end < text.size() && Digit(text[end], base) >= 0) ++end;
  std::string_view digits = text.substr(i, end - i);
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 9) {
    // Ten or more significant digits: only a few values still fit.
    __int128 value = 0;
    for (char c : digits) {
      value = value * base + Digit(c, base);
      if (value > (__int128{1} << 40)) return std::nullopt;
    }
    if (negative && end == text.size()) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
  }
  int64_t value = 0;
  for (char c : digits) value = value * base + Digit(c, base);
  if (negative && end == text.size()) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto read = qvr::ReadNumberEntry(text);
  if (read != Reference(text)) std::abort();
  namespace questions = qvr::questions;
  for (const qvr::InputBox* each :
       {&questions::kYear, &questions::kCutoffAge, &questions::kGamesPerSeason, &questions::kModifyBy, &questions::kMaxValue}) {
    const qvr::InputBox& box = *each;
    const qvr::InputReading reading = qvr::ReadInput(box, text);
    if (reading.kind == qvr::InputReading::Kind::Value &&
        (reading.value < box.minimum || reading.value > box.maximum || (box.zeroCancels && reading.value == 0)))
      std::abort();
    if (reading.kind == qvr::InputReading::Kind::Refused && reading.refusal.empty()) std::abort();
  }
  return 0;
}
