// What either window is asked to do by its command line: open, its open-file dialog starting in
// a FOLDER or in a FILE's folder with the FILE offered, or say its version or how it is used.
// Read before any window exists, so that these work without a display.
#pragma once

#include <string>
#include <vector>

namespace qvr {

struct StartUp {
  enum class Kind { Window, Version, Help, Wrong };
  Kind kind = Kind::Window;
  std::string folder;  // where the open-file dialog opens first, in full; empty: the system's choice
  std::string file;    // in full, offered by the first dialog of its kind
  std::string error;   // for Wrong: what is wrong, one line
};

// `arguments` without the program's own name, as UTF-8.
StartUp ReadStartUp(const std::vector<std::string>& arguments);

inline constexpr const char* kWindowUsage =
    "usage: qvrstuff [FILE|FOLDER]\n"
    "The desktop window. Its open-file dialog starts in FOLDER, or in FILE's folder with FILE offered.\n"
    "Every button's work without a window: qvr --help\n";

}  // namespace qvr
