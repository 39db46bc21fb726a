// The buttons that rerate, develop and retire players: the only ones whose work draws random
// numbers. Each with the plan it declares.
#pragma once

#include "app/flow.h"

namespace qvr {

// "Retire": the games per season, then "Retirees.txt" from the chosen roster.
Outcome RetireButton(Session& session, Dialogs& dialogs);
FilePlan RetirePlan(const PlanRequest& request);
// "Development": "RERATES.ROS" and "bt.txt" from the chosen roster, then ageing and lower
// contracts of the chosen roster itself if the person wants them.
Outcome DevelopmentButton(Session& session, Dialogs& dialogs);
FilePlan DevelopmentPlan(const PlanRequest& request);
// "Re Rate DRS": the unassigned players of the chosen database grow, then age if wanted.
Outcome RerateDrsButton(Session& session, Dialogs& dialogs);
FilePlan RerateDrsPlan(const PlanRequest& request);

}  // namespace qvr
