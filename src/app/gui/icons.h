// The program's pictures, drawn in code: the four tool bar images (32 x 32) and the window icon.
#pragma once

#include <QIcon>

namespace qvr::gui {

QIcon OutputsIcon();   // a written page
QIcon RosterIcon();    // a team shirt
QIcon DatabaseIcon();  // a stack of records
QIcon AboutIcon();     // an "i" in a circle
QIcon ProgramIcon();   // a stick and a puck

}  // namespace qvr::gui
