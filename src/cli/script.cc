#include "cli/script.h"

#include <string_view>

#include "data/os_file.h"

namespace qvr::cli {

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
