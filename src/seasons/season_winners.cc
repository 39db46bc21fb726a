/*
 * Reads text files of "name: value" lines into pairs, in file order. ReadWinnersText only supplies
 * the form to show in a complaint; ReadColonLines does the work and stops at the first faulty
 * line, returning the pairs before it.
 */
#include "seasons/season_winners.h"

#include <algorithm>

namespace qvr::seasons {

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

}  // namespace

std::vector<Winner> ReadWinnersText(std::string_view text, std::string& problem) {
  return ReadColonLines(text, "Trophy name: Player Name", problem);
}

std::vector<Winner> ReadColonLines(std::string_view text, std::string_view form, std::string& problem) {
  std::vector<Winner> winners;
  // A file saved by a Windows editor may begin with the mark of its encoding.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Counts blank and comment lines too, so that the number matches what an editor shows.
  size_t number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = Trimmed(text.substr(at, end - at));
    at = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // Only the first colon divides: "Cup: A: B" gives the trophy "Cup" and the name "A: B".
    const size_t colon = line.find(':');
    const std::string_view trophy = Trimmed(line.substr(0, colon));
    const std::string_view name = colon == std::string_view::npos ? std::string_view() : Trimmed(line.substr(colon + 1));
    if (trophy.empty() || name.empty()) {
      problem = "line " + std::to_string(number) + " is not \"" + std::string(form) + "\"";
      return winners;
    }
    winners.push_back({std::string(trophy), std::string(name)});
  }
  return winners;
}

}  // namespace qvr::seasons
