// The players' development since the roster the site compares with: the roster named as the
// one from before an operation, or else the last kept season's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "site/league.h"

namespace qvr::site {

// Whether there is a roster to compare the one now with.
bool HasBefore(const SiteLeague& league);

// What the comparison is with, to follow a word such as "changed": "since the roster
// before.ros" or "since season 2026 was kept". Typed text, ready for a page.
std::string SinceText(const SiteLeague& league);

// The player's record in the roster compared with: by the pairs of the comparison with a roster
// from before, by his career with a kept season. Nothing where he was on no team then.
std::optional<TRosPlayer> BeforeOf(const SiteLeague& league, PlayerRef now);

// Whether the overall rating or any of the thirteen skills differ.
bool RatingsDiffer(const TRosPlayer& before, const TRosPlayer& after);

struct Developed {
  PlayerRef now;
  TRosPlayer before;
};

// The team's players now whose ratings changed, in roster order.
std::vector<Developed> DevelopmentOf(const SiteLeague& league, size_t team);

// The team page's section; nothing without a roster to compare with.
void DevelopmentSection(std::string& out, const SiteLeague& league, size_t team);

// The player page's line; nothing where he was on no team then.
void DevelopmentLine(std::string& out, const SiteLeague& league, PlayerRef now);

}  // namespace qvr::site
