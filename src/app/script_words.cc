/*
 * Splits a script line into words and joins words back into a line. SplitWords walks the line
 * once, building the current word from quoted and plain pieces until a blank ends it. JoinWords is
 * its inverse: Quoted uses only forms that SplitWords undoes under the same Quoting, so a change
 * to one side has to be matched in the other.
 */
#include "app/script_words.h"

#include <algorithm>
#include <string_view>

#include "data/os_file.h"

namespace qvr {

Quoting NativeQuoting() { return os::IsSeparator('\\') ? Quoting::Windows : Quoting::Posix; }

std::optional<std::vector<std::string>> SplitWords(const std::string& line) { return SplitWords(line, NativeQuoting()); }

std::optional<std::vector<std::string>> SplitWords(const std::string& line, Quoting quoting) {
  const bool escapes = quoting == Quoting::Posix;
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word being empty, so that '' still counts as a word.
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
      // Stands on the closing quote, which the loop's own step then passes.
      i = close;
      inWord = true;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') break;
        // The backslash is dropped only before these four characters; elsewhere, as in "a\n", it
        // stays in the word.
        if (line[i] == '\\' && i + 1 < line.size() && std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos)
          ++i;
        word += line[i];
      }
      inWord = true;
    } else if (c == '\\' && escapes) {
      // At the end of the line there is no character to keep, and the backslash is dropped.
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

namespace {

// Characters that mean the same to the splitter wherever they stand in a word.
bool Plain(char c, Quoting quoting) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == '\\') return quoting == Quoting::Windows;
  return std::string_view("-_./:=+,@%~").find(c) != std::string_view::npos;
}

// Single quotes keep everything in both ways of splitting; a single quote itself stands in
// double quotes, and the pieces next to each other make one word.
std::string Quoted(const std::string& word, Quoting quoting) {
  if (!word.empty() && std::all_of(word.begin(), word.end(), [&](char c) { return Plain(c, quoting); })) return word;
  std::string quoted;
  size_t start = 0;
  for (;;) {
    const size_t quote = word.find('\'', start);
    const std::string piece = word.substr(start, quote == std::string::npos ? std::string::npos : quote - start);
    // The word it's becomes 'it'"'"'s'. Empty pieces are left out, except that an empty word is
    // written as '', or it would vanish from the line.
    if (!piece.empty() || (quoted.empty() && quote == std::string::npos)) quoted += "'" + piece + "'";
    if (quote == std::string::npos) break;
    quoted += "\"'\"";
    start = quote + 1;
  }
  return quoted;
}

}  // namespace

std::string JoinWords(const std::vector<std::string>& words, Quoting quoting) {
  std::string line;
  for (const std::string& word : words) {
    // No word is written as nothing, so line is empty only before the first.
    if (!line.empty()) line += ' ';
    line += Quoted(word, quoting);
  }
  return line;
}

std::string JoinWords(const std::vector<std::string>& words) { return JoinWords(words, NativeQuoting()); }

}  // namespace qvr
