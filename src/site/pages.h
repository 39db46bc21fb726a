// The site's pages, each made whole in memory from the league as read: the index, one page
// per team, the free-agent pool and the changes since a roster from before.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "site/league.h"

namespace qvr::site {

std::string IndexPage(const SiteLeague& league);
std::string TeamPage(const SiteLeague& league, size_t team);
std::string PoolPage(const SiteLeague& league);
// The same, handed to `emit` a piece at a time as it is made.
void WritePoolPage(const SiteLeague& league, const std::function<void(std::string_view)>& emit);
std::string ChangesPage(const SiteLeague& league);

}  // namespace qvr::site
