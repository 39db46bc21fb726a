// The site's two shared files: its one stylesheet and the small script that sorts and filters
// tables.
#pragma once

#include <string_view>

namespace qvr::site {

inline constexpr const char* kStyleFile = "style.css";
inline constexpr const char* kScriptFile = "sort.js";

std::string_view StyleSheet();
std::string_view SortScript();

}  // namespace qvr::site
