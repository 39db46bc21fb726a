// The buttons of the outputs page: reports written from the chosen roster or database.
#pragma once

#include "app/flow.h"

namespace qvr {

Outcome AwardsButton(Session& session, Dialogs& dialogs);
Outcome NamesPositionsButton(Session& session, Dialogs& dialogs);
Outcome StatsCsvButton(Session& session, Dialogs& dialogs);
Outcome NationsButton(Session& session, Dialogs& dialogs);
Outcome RookieGamesButton(Session& session, Dialogs& dialogs);
Outcome ToXmlButton(Session& session, Dialogs& dialogs);
Outcome RosCsvButton(Session& session, Dialogs& dialogs);

}  // namespace qvr
