// The buttons of the roster page: in-place edits and conversions of the chosen roster, each
// with the plan it declares.
#pragma once

#include "app/flow.h"

namespace qvr {

// "0-hits", "Contract && Age" and "Holdouts" rewrite the roster of the chosen file's base name,
// the one file the plan rewrites.
FilePlan RosterEditPlan(const PlanRequest& request);
Outcome ZeroHitsButton(Session& session, Dialogs& dialogs);
Outcome ContractAgeButton(Session& session, Dialogs& dialogs);
// "ROS -> DRS": the roster's players into "new.drs" beside it.
Outcome RosToDrsButton(Session& session, Dialogs& dialogs);
FilePlan RosToDrsPlan(const PlanRequest& request);
// "Holdouts": suspends the contractless, then asks whether to unsuspend the contracted and
// whether to lower the holdouts' condition; the second question whatever the first answer.
Outcome HoldoutsButton(Session& session, Dialogs& dialogs);
// "Dump Overage": asks for the cutoff age and moves the older players into "OverAge.drs".
Outcome DumpOverageButton(Session& session, Dialogs& dialogs);
FilePlan DumpOveragePlan(const PlanRequest& request);

}  // namespace qvr
