// What `qvrstuff` says before a window exists: the command line is read by the start-up both
// windows share; where no window can be shown, this is said instead of Qt's abort.
#pragma once

#include "app/start_up.h"

namespace qvr::gui {

inline constexpr const char* kNoDisplay =
    "qvrstuff: there is no display to show the window on; qvr, the command line, does every button's work "
    "without one (qvr --help)\n";

}  // namespace qvr::gui
