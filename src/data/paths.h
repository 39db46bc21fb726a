// How one league file's path is found from another's: same folder, same base name.
#pragma once

#include <string>

namespace qvr {

// Replaces everything from the last "." of the file name part of `path` by `extension`
// (which brings its own "."); a file name without "." gets `extension` appended. An empty
// `extension` removes the old one.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

// The folder part of a path, "." when it has none.
std::string FolderOfPath(const std::string& path);

// `name` inside `folder`.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace qvr
