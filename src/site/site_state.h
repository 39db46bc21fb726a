// What the site saw of the league when it last wrote its folder, kept at the end of the list of
// its files there, so that the next site's front page can say what changed since: the games
// played, the players who moved and those whose skills changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "site/league.h"

namespace qvr::site {

// The season the roster now holds, as the front page names it: the last kept season's label
// while the roster holds it still, the one after it (2026 after 2025) for a season of its
// own; empty when nothing tells, as for a league that keeps no season.
std::string SeasonNowLabel(const SiteLeague& league);
// The most games any team has played: the three result counts of its record together.
int64_t GamesPlayedNow(const SiteLeague& league);

// The state's lines for the league, for the end of the list of the site's files: each starts
// with #, which no name of a file of the site does. Handed to `write` a piece at a time, as the
// largest league's are as many as its players.
void WriteState(const SiteLeague& league, const std::function<void(std::string_view)>& write);

struct SinceLastSite {
  int64_t games = 0;
  size_t moved = 0;      // on another team, or on a team now and on none then, or the other way
  size_t developed = 0;  // of the same team or not, with other skills
};
// What changed since the state in `previous`, the text of the list of a site's files; nothing
// for a list without one (a site written before it was kept) or with a state it cannot read.
std::optional<SinceLastSite> SinceState(const SiteLeague& league, std::string previous);
// "Since the last site: 12 games played, 3 players moved, 40 players developed."
std::string SinceText(const SinceLastSite& since);

}  // namespace qvr::site
