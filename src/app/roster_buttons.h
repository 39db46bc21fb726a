// The buttons of the roster page: in-place edits and conversions of the chosen roster.
#pragma once

#include "app/flow.h"

namespace qvr {

Outcome ZeroHitsButton(Session& session, Dialogs& dialogs);
Outcome ContractAgeButton(Session& session, Dialogs& dialogs);
// "ROS -> DRS": the roster's players into "new.drs" beside it.
Outcome RosToDrsButton(Session& session, Dialogs& dialogs);
// "Holdouts": suspends the contractless, then asks whether to unsuspend the contracted and
// whether to lower the holdouts' condition; the second question whatever the first answer.
Outcome HoldoutsButton(Session& session, Dialogs& dialogs);
// "Dump Overage": asks for the cutoff age and moves the older players into "OverAge.drs".
Outcome DumpOverageButton(Session& session, Dialogs& dialogs);

}  // namespace qvr
