// What `qvrstuff` is asked to do by its command line: open the window, its open-file dialog
// starting in a FOLDER or in a FILE's folder with the FILE offered, or say its version or how
// it is used.
#pragma once

#include <string>
#include <vector>

namespace qvr::win {

struct StartUp {
  enum class Kind { Window, Version, Help, Wrong };
  Kind kind = Kind::Window;
  std::string folder;  // where the open-file dialog opens first; empty: the system's choice
  std::string file;    // offered by the first dialog of its kind
  std::string error;   // for Wrong: what is wrong, one line
};

// `arguments` without the program's own name, as UTF-8.
StartUp ReadStartUp(const std::vector<std::string>& arguments);

inline constexpr const char* kUsage =
    "usage: qvrstuff [FILE|FOLDER]\n"
    "The desktop window. Its open-file dialog starts in FOLDER, or in FILE's folder with FILE offered.\n"
    "Every button's work without a window: qvr --help\n";

}  // namespace qvr::win
