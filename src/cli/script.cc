#include "cli/script.h"

#include <string_view>

#include "data/os_file.h"
#include "data/wide_text.h"

namespace qvr::cli {

namespace {

// 16-bit units in the byte order given, and whether every surrogate is part of a pair.
std::optional<std::u16string> Utf16Units(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
  }
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      return std::nullopt;
    }
  }
  return units;
}

// Text without a byte-order mark that is mostly NUL bytes every other byte: UTF-16 whose
// editor left the mark out.
bool LooksLikeUtf16(std::string_view bytes) {
  size_t evenNuls = 0;
  size_t oddNuls = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? evenNuls : oddNuls);
  }
  const size_t half = bytes.size() / 2;
  return half > 0 && (evenNuls * 2 > half || oddNuls * 2 > half);
}

}  // namespace

std::optional<std::string> ScriptText(std::string bytes, std::string& problem) {
  const std::string_view view(bytes);
  if (view.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || view.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    problem = "it is saved as UTF-32, which qvr does not read: save it as UTF-8";
    return std::nullopt;
  }
  const bool littleEndian = view.starts_with("\xFF\xFE");
  if (littleEndian || view.starts_with("\xFE\xFF")) {
    const auto units = Utf16Units(view.substr(2), !littleEndian);
    if (!units) {
      problem = "it starts as UTF-16 but is not valid UTF-16";
      return std::nullopt;
    }
    return Utf8FromWide(*units);
  }
  // Some editors begin a UTF-8 file with a byte-order mark.
  if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (LooksLikeUtf16(view)) {
    problem = "it looks like UTF-16 without a byte-order mark, which qvr cannot tell apart: save it as UTF-8";
    return std::nullopt;
  }
  return bytes;
}

Quoting NativeQuoting() { return os::IsSeparator('\\') ? Quoting::Windows : Quoting::Posix; }

std::optional<std::vector<std::string>> SplitWords(const std::string& line) { return SplitWords(line, NativeQuoting()); }

std::optional<std::vector<std::string>> SplitWords(const std::string& line, Quoting quoting) {
  const bool escapes = quoting == Quoting::Posix;
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == '\'' || (c == '"' && !escapes)) {
      const auto close = line.find(c, i + 1);
      if (close == std::string::npos) return std::nullopt;
      word += line.substr(i + 1, close - i - 1);
      i = close;
      inWord = true;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() && std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos)
          ++i;
        word += line[i];
      }
      inWord = true;
    } else if (c == '\\' && escapes) {
      if (i + 1 < line.size()) word += line[++i];
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace qvr::cli
