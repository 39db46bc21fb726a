// The site's shared files: its one stylesheet and the small script that sorts and filters
// tables and runs the search box; the search box's index (search-index.js) is made from the
// league with the pages.
#pragma once

#include <string_view>

namespace qvr::site {

inline constexpr const char* kStyleFile = "style.css";
inline constexpr const char* kScriptFile = "sort.js";
inline constexpr const char* kSearchIndexFile = "search-index.js";

std::string_view StyleSheet();
std::string_view SortScript();

}  // namespace qvr::site
