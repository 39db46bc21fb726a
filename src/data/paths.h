// How one league file's path is found from another's: same folder, same base name. Folders
// are separated as the system separates them ("/", and on Windows "\" too, with drive letters
// and network shares).
#pragma once

#include <string>

namespace qvr {

// Replaces everything from the last "." of the file name part of `path` (the part after the
// last folder separator or drive colon) by `extension` (which brings its own "."); a file
// name without "." gets `extension` appended. An empty `extension` removes the old one.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

// The folder part of a path, "." when it has none; a root ("/", "C:\") stays whole.
std::string FolderOfPath(const std::string& path);

// `name` inside `folder`, joined with the separator the folder is written with.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace qvr
