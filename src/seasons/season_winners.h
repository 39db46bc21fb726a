// The award winners the league chose for a kept season, by its vote rather than the awards
// report's ranking: a small text file beside the season's copies, a line a trophy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvr::seasons {

// The file of a kept season's folder that holds its winners.
inline constexpr const char* kWinnersFile = "winners.txt";
// The trophy name of the line that names the season's champion, a team, where the league's
// champion is not the team of the best regular season.
inline constexpr std::string_view kChampionTrophy = "Champion";

struct Winner {
  std::string trophy;  // as typed, without the blanks around it
  std::string name;    // the player's (or for the champion, the team's) name, likewise
};

// Reads "Trophy name: Player Name" lines, UTF-8; blank lines and lines starting with # are
// left. A line without a colon, or with nothing before or after it, stops the reading and
// `problem` says which line it was; the winners read before it are kept.
std::vector<Winner> ReadWinnersText(std::string_view text, std::string& problem);

// The same for any file of such lines, each a name, a colon and what it names; `form` is the
// line as the problem shows it: "Team name: General manager".
std::vector<Winner> ReadColonLines(std::string_view text, std::string_view form, std::string& problem);

}  // namespace qvr::seasons
