// What a season was played under, kept with it: how its results are scored. A season scored
// otherwise later keeps its own points, and a season kept before its rules were has the
// league's first scoring.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qvr::seasons {

// What the team file's three result counts are called and what each is worth, in file order.
struct ResultScoring {
  std::array<std::string, 3> names = {"W", "L", "T"};
  std::array<int, 3> points = {2, 0, 1};
  friend bool operator==(const ResultScoring&, const ResultScoring&) = default;
};

// Reads "W=2,L=0,T=1": the three counts' names in file order, each with its points (0 to 99).
// Nothing, and `problem` says why, when the text is not so.
std::optional<ResultScoring> ReadResultScoring(std::string_view text, std::string& problem);
// The text that ReadResultScoring reads back.
std::string ScoringText(const ResultScoring& scoring);

struct SeasonRules {
  ResultScoring results;
};

// The file of a kept season's folder that holds its rules.
inline constexpr const char* kRulesFile = "season.txt";

// The rules as their file holds them: a line of comment, then "results=W=2,L=0,T=1".
std::string RulesText(const SeasonRules& rules);
// The rules of such a file; `problem` says why when a line of it cannot be read, and the rules
// keep what that line would have set as it was. Lines of names it does not know are left.
SeasonRules ReadRulesText(std::string_view text, std::string& problem);

}  // namespace qvr::seasons
