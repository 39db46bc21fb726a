/*
 * Looks up the winner entered for a trophy and turns a typed player name into HTML for a page. The
 * name is tried against the season's team slots first and, only when no slot matches, against the
 * latest line of the league's careers. A link is made when the search ends on a single known
 * career; anything else falls through to the escaped name and a dash.
 */
#include "site/winners.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "site/html.h"
#include "site/page_parts.h"

namespace qvr::site {

namespace {

constexpr const char* kDash = "\xE2\x80\x93";

std::string LinkTo(size_t career, const std::string& name) {
  return "<a href=\"" + PlayerFile(career) + "\">" + TypedText(name) + "</a>";
}

}  // namespace

const seasons::Winner* EnteredWinner(const SiteSeason& season, std::string_view trophy) {
  const auto found = std::find_if(season.winners.begin(), season.winners.end(),
                                  [&](const seasons::Winner& w) { return SameName(w.trophy, trophy); });
  return found == season.winners.end() ? nullptr : &*found;
}

NamedWinner WinnerNamed(const SiteLeague& league, const SiteSeason& season, const std::string& name) {
  std::vector<uint32_t> careers;
  std::vector<PlayerRef> refs;
  for (size_t t = 0; t < season.teams.size(); ++t) {
    for (size_t s = 0; s < season.teams[t].slots; ++s) {
      const TRosPlayer& p = season.At({t, s});
      if (IsEmpty(p) || !SameName(PlainName(p), name)) continue;
      const uint32_t career = season.careerOf[season.teams[t].first + s];
      // One career can fill several slots, so repeats are dropped and the first slot found gives
      // the team.
      if (std::find(careers.begin(), careers.end(), career) != careers.end()) continue;
      careers.push_back(career);
      refs.push_back({t, s});
    }
  }
  // A lone match without a career (kNone) gets no link, and since the list isn't empty it skips
  // the league-wide search too.
  if (careers.size() == 1 && careers[0] != SiteSeason::kNone)
    return {LinkTo(careers[0], name), PlainTeamName(season, refs[0].team), TeamShortLink(league, season, refs[0].team)};
  if (careers.empty()) {
    size_t only = 0, named = 0;
    for (size_t c = 0; c < league.careers.size() && named < 2; ++c) {
      const seasons::CareerLine& last = league.careers[c].back();
      if (!SameName(PlainName(league.Season(last.season).roster[last.record]), name)) continue;
      only = c;
      ++named;
    }
    if (named == 1) return {LinkTo(only, name), {}, kDash};
  }
  return {TypedText(name), {}, kDash};
}

}  // namespace qvr::site
