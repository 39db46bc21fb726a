// The buttons that rerate, develop and retire players: the only ones whose work draws random numbers.
#pragma once

#include "app/flow.h"

namespace qvr {

// "Retire": the games per season, then "Retirees.txt" from the chosen roster.
Outcome RetireButton(Session& session, Dialogs& dialogs);
// "Development": "RERATES.ROS" and "bt.txt" from the chosen roster, then ageing and lower
// contracts of the chosen roster itself if the person wants them.
Outcome DevelopmentButton(Session& session, Dialogs& dialogs);
// "Re Rate DRS": the unassigned players of the chosen database grow, then age if wanted.
Outcome RerateDrsButton(Session& session, Dialogs& dialogs);

}  // namespace qvr
