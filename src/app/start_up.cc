/*
 * Sorts the command line's words into options and places, then settles what the window opens with.
 * The first option met decides and ends the reading, while places are only gathered and judged
 * after the last word. Two places followed by --help therefore still give the help.
 */
#include "app/start_up.h"

#include "data/os_file.h"
#include "data/paths.h"

namespace qvr {

namespace {

bool Asks(const std::string& argument, const char* longForm, const char* shortForm, const char* windowsForm) {
  if (argument == longForm || argument == shortForm) return true;
#ifdef _WIN32
  // Windows programs are asked with a slash as well; elsewhere such a word is a path.
  if (argument == windowsForm) return true;
#else
  (void)windowsForm;
#endif
  return false;
}

}  // namespace

StartUp ReadStartUp(const std::vector<std::string>& arguments) {
  StartUp start;
  std::vector<std::string> places;
  for (const std::string& argument : arguments) {
    if (Asks(argument, "--version", "-v", "/version")) {
      start.kind = StartUp::Kind::Version;
      return start;
    }
    if (Asks(argument, "--help", "-h", "/?")) {
      start.kind = StartUp::Kind::Help;
      return start;
    }
    // A lone "-" and an empty word are not options and count as places.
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
  // The kind is still Window and both paths are empty, so the system chooses the folder.
  if (places.empty()) return start;
  const os::Kind kind = os::Examine(places.front()).kind;
  if (kind == os::Kind::Missing) {
    start.kind = StartUp::Kind::Wrong;
    start.error = "qvrstuff: no such file or folder: " + places.front();
    return start;
  }
  const std::string full = os::FullPath(places.front());
  if (kind == os::Kind::Folder) {
    start.folder = full;
  } else {
    // The full path is split, so a bare file name still yields its folder.
    start.folder = FolderOfPath(full);
    start.file = full;
  }
  return start;
}

}  // namespace qvr
