// The development's list of breakthroughs (bt.txt) read back: each line a player's name as
// stored, then a line of hyphens and the count. The site lists exactly those players.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "site/league.h"

namespace qvr::site {

// The stored names of the list, in its order. A file that is not such a list, or whose count
// is not its number of names, throws FileError.
std::vector<std::string> BreakthroughNames(std::string_view bytes, const std::string& path);

// Reads the list at `path` and finds each of its players in the roster of `league`, in order:
// the development lists them in roster order, so a name is looked for after the one before it
// first, and then anywhere in the roster among those not found yet.
Breakthroughs ReadBreakthroughs(const std::string& path, const SiteLeague& league);

}  // namespace qvr::site
