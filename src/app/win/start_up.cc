/*
 * Turns the arguments into a StartUp. The loop returns at the first option it meets, known or not,
 * and otherwise gathers paths. A single path must exist, and is made absolute before it becomes
 * the folder, or the file with its folder.
 */
#include "app/win/start_up.h"

#include <windows.h>

#include "app/win/window_look.h"
#include "data/paths.h"

namespace qvr::win {

namespace {

std::string FullPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  // Without a buffer the call returns the size including the terminating null; the second call
  // returns the length without it, so the resize drops that null.
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  full.resize(written);
  return Utf8(full);
}

}  // namespace

StartUp ReadStartUp(const std::vector<std::string>& arguments) {
  StartUp start;
  std::vector<std::string> places;
  for (const std::string& argument : arguments) {
    if (argument == "--version" || argument == "-v" || argument == "/version") {
      start.kind = StartUp::Kind::Version;
      return start;
    }
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      start.kind = StartUp::Kind::Help;
      return start;
    }
    // Tested after the known options, which may start with a dash too; a lone "-" counts as a
    // path.
    if (argument.size() > 1 && argument[0] == '-') {
      start.kind = StartUp::Kind::Wrong;
      start.error = "qvrstuff: unknown option " + argument;
      return start;
    }
    places.push_back(argument);
  }
  if (places.size() > 1) {
    start.kind = StartUp::Kind::Wrong;
    start.error = "qvrstuff: one file or folder at most";
    return start;
  }
  if (places.empty()) return start;
  const DWORD attributes = GetFileAttributesW(Wide(places.front()).c_str());
  // Must come before the directory test: this value has every bit set and would pass for a folder.
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    start.kind = StartUp::Kind::Wrong;
    start.error = "qvrstuff: no such file or folder: " + places.front();
    return start;
  }
  const std::string full = FullPath(places.front());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    start.folder = full;
  } else {
    start.folder = FolderOfPath(full);
    start.file = full;
  }
  return start;
}

}  // namespace qvr::win
