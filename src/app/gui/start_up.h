// What `qvrstuff` is asked to do by its command line: open the window, its open-file dialog
// starting in a FOLDER or in a FILE's folder with the FILE offered, or say its version or how
// it is used. Read before any window exists, so that these work without a display.
#pragma once

#include <QString>
#include <QStringList>

namespace qvr::gui {

struct StartUp {
  enum class Kind { Window, Version, Help, Wrong };
  Kind kind = Kind::Window;
  QString folder;  // where the open-file dialog opens first; empty: the system's choice
  QString file;    // offered by the first dialog of its kind
  QString error;   // for Wrong: what is wrong, one line
};

// `arguments` without the program's own name.
StartUp ReadStartUp(const QStringList& arguments);

inline constexpr const char* kUsage =
    "usage: qvrstuff [FILE|FOLDER]\n"
    "The desktop window. Its open-file dialog starts in FOLDER, or in FILE's folder with FILE offered.\n"
    "Every button's work without a window: qvr --help\n";

// Said instead of Qt's abort where no window can be shown.
inline constexpr const char* kNoDisplay =
    "qvrstuff: there is no display to show the window on; qvr, the command line, does every button's work "
    "without one (qvr --help)\n";

}  // namespace qvr::gui
