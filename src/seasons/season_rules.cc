/*
 * Turns a season's scoring into a line of text and back, and wraps that line in the small file
 * kept with the season. RulesText puts a comment line before the results= line, and ReadRulesText
 * skips what does not start with that key. Both readers report a fault through `problem` and leave
 * it untouched when there is none, so a caller should hand in an empty string.
 */
#include "seasons/season_rules.h"

#include <algorithm>
#include <charconv>

namespace qvr::seasons {

std::optional<ResultScoring> ReadResultScoring(std::string_view text, std::string& problem) {
  ResultScoring scoring;
  size_t at = 0;
  for (size_t i = 0; i < 3; ++i) {
    // The third part runs to the end of the text, so a fourth count is refused: in
    // "W=2,L=0,T=1,X=3" the last part is "T=1,X=3", whose number "1,X=3" is not read to its end.
    const size_t end = i < 2 ? text.find(',', at) : text.size();
    if (end == std::string_view::npos) {
      problem = "give the three result counts' names and points, as W=2,L=0,T=1";
      return std::nullopt;
    }
    const std::string_view part = text.substr(at, end - at);
    const size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    int points = -1;
    const std::string_view number = equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
    const auto read = std::from_chars(number.data(), number.data() + number.size(), points);
    if (name.empty() || name.size() > 12 || read.ec != std::errc() || read.ptr != number.data() + number.size() ||
        points < 0 || points > 99) {
      problem = "\"" + std::string(part) + "\" is not a name of at most 12 characters with its points from 0 to 99, as W=2";
      return std::nullopt;
    }
    scoring.names[i] = std::string(name);
    scoring.points[i] = points;
    at = end + 1;
  }
  return scoring;
}

std::string ScoringText(const ResultScoring& scoring) {
  std::string text;
  for (size_t i = 0; i < 3; ++i) text += (i > 0 ? "," : "") + scoring.names[i] + "=" + std::to_string(scoring.points[i]);
  return text;
}

namespace {

constexpr std::string_view kResults = "results=";

}  // namespace

std::string RulesText(const SeasonRules& rules) {
  return "# How this season was played: the names and points of the team file's three result counts, in its "
         "order.\n" +
         std::string(kResults) + ScoringText(rules.results) + "\n";
}

SeasonRules ReadRulesText(std::string_view text, std::string& problem) {
  SeasonRules rules;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.starts_with(kResults)) continue;
    std::string why;
    // A later results= line replaces an earlier one; a faulty one leaves the rules as they stand,
    // at first the default 2, 0 and 1.
    if (const auto scoring = ReadResultScoring(line.substr(kResults.size()), why)) rules.results = *scoring;
    else problem = why;
  }
  return rules;
}

}  // namespace qvr::seasons
