// The whole site written into one folder, with a list of its own files there: the next site
// removes those it no longer writes and never touches any other file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "site/league.h"

namespace qvr::site {

// The site's list of its own files in its folder: the pages, the CSV files of their tables,
// the stylesheet and the script.
inline constexpr const char* kListFile = ".qvr-site-files";

// Every file the site of a league of `teams` teams, kept seasons with these pages and
// `careers` players may write into its folder, by its name there ("players/3.html",
// "csv/standings.csv"), the list of its files last.
std::vector<std::string> SiteFiles(size_t teams, const std::vector<std::string>& seasonPages = {}, size_t careers = 0);

// Whether the site of some league would write a file of this name: a file it reads under such
// a name in its folder would be replaced, and only a file of such a name is ever removed.
bool IsSiteFileName(std::string_view name);

// The files the list in `folder` names, those of site names only; none without a list. The
// list ends with what the next site tells the changes since this one from (site_state.h).
std::vector<std::string> ListedFiles(const std::string& folder);

// Writes every file of the site into the existing `folder`, each put in place whole, the front
// page last but for the list, so that it never links to a page not yet written. Then it removes
// the files that the site wrote there last time and does not write now. Other files stay. The
// pages are no change of the league: what they replace is kept nowhere.
// Returns the number of files written; a failure throws FileError.
size_t WriteSite(const SiteLeague& league, const std::string& folder);

}  // namespace qvr::site
