// The buttons of the outputs page: reports written from the chosen roster or database, each
// with the plan it declares.
#pragma once

#include "app/flow.h"

namespace qvr {

Outcome AwardsButton(Session& session, Dialogs& dialogs);
FilePlan AwardsPlan(const PlanRequest& request);
Outcome NamesPositionsButton(Session& session, Dialogs& dialogs);
FilePlan NamesPositionsPlan(const PlanRequest& request);
// The output's name is the year given: the plan is made once the year box has a number.
Outcome StatsCsvButton(Session& session, Dialogs& dialogs);
FilePlan StatsCsvPlan(const PlanRequest& request);
Outcome NationsButton(Session& session, Dialogs& dialogs);
FilePlan NationsPlan(const PlanRequest& request);
Outcome RookieGamesButton(Session& session, Dialogs& dialogs);
FilePlan RookieGamesPlan(const PlanRequest& request);
Outcome ToXmlButton(Session& session, Dialogs& dialogs);
FilePlan ToXmlPlan(const PlanRequest& request);
Outcome RosCsvButton(Session& session, Dialogs& dialogs);
FilePlan RosCsvPlan(const PlanRequest& request);

}  // namespace qvr
