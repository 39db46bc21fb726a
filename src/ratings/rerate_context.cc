#include "ratings/rerate_context.h"

#include "ratings/numeric.h"

namespace qvr {

double SafeRatio(uint16_t numerator, uint8_t denominator) {
  if (numerator == 0 || denominator == 0) return 0.0;
  // Divided in the extended type, kept as a double.
  return static_cast<double>(Extended(numerator) / Extended(denominator));
}

TRerateContext MakeRerateContext(const TRosPlayer& player, uint8_t skill, uint8_t gamesPerSeason) {
  return WithSkill(MakePlayerContext(player, gamesPerSeason), player, skill);
}

TRerateContext MakePlayerContext(const TRosPlayer& player, uint8_t gamesPerSeason) {
  TRerateContext context;
  context.AgeBracket = AgeBracketOf(player.Age);
  context.GamesShare = SafeRatio(player.GamesPlayed, gamesPerSeason);
  // The double quotient against the extended 0.9: exactly nine tenths of a season (72 of 80)
  // stores as a double just above it and so counts as a full season.
  if (Extended(context.GamesShare) > 0.9L) context.GamesShare = 1.0;
  context.SecondGamesShare = SafeRatio(player.SecondGamesPlayed, gamesPerSeason);
  // The goalie's goals against share the skaters' penalty-minute bytes; read unsigned.
  context.GoalsAgainst = player.GamesPlayed == 0 ? 0 : static_cast<uint16_t>(player.Pim);
  context.SecondGoalsAgainst = player.SecondGoalsAgainst;
  return context;
}

}  // namespace qvr
