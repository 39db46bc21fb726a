// The program's pictures, drawn in code: the tool bar's images and the window icon, each
// drawn on a square of 32 and at every size Windows shows icons at.
#pragma once

#include <QIcon>

namespace qvr::gui {

QIcon OutputsIcon();   // a written page
QIcon RosterIcon();    // a team shirt
QIcon DatabaseIcon();  // a stack of records
QIcon AboutIcon();     // an "i" in a circle
QIcon HistoryIcon();   // a clock face with an arrow turning back
QIcon SeasonIcon();    // a calendar's page, one day ticked off
QIcon ProgramIcon();   // a stick and a puck

}  // namespace qvr::gui
