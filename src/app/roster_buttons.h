// The buttons of the roster page: in-place edits and conversions of the chosen roster.
#pragma once

#include "app/flow.h"

namespace qvr {

Outcome ZeroHitsButton(Session& session, Dialogs& dialogs);
Outcome ContractAgeButton(Session& session, Dialogs& dialogs);

}  // namespace qvr
