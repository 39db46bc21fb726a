// The whole site written into one folder: the pages, the stylesheet and the sorting script.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "site/league.h"

namespace qvr::site {

// The names of the files the site of a league of `teams` teams writes into its folder.
std::vector<std::string> SiteFiles(size_t teams);

// Whether the site of some league would write a file of this name: a file it reads under such
// a name in its folder would be replaced.
bool IsSiteFileName(std::string_view name);

// Writes every file of the site into the existing `folder`, each put in place whole, the front
// page last, so that it never links to a page not yet written. Other files there stay.
// Returns the number of files written; a failure throws FileError.
size_t WriteSite(const SiteLeague& league, const std::string& folder);

}  // namespace qvr::site
