// The buttons of the roster page: in-place edits and conversions of the chosen roster, each
// with the plan it declares.
#pragma once

#include <string>

#include "app/flow.h"
#include "ops/adopt.h"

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

// "Adopt Rerates": two open-file dialogs, the developed roster ("RERATES.ROS") and then the
// roster that takes its ratings, player by player; what was done to the roster since the
// development (its ageing, its contracts) stays. Files of a different number of records are
// refused with the error box, before either is read, and nothing changes.
Outcome AdoptButton(Session& session, Dialogs& dialogs);
FilePlan AdoptPlan(const PlanRequest& request);
inline constexpr const char* kDevelopedTitle = "Select the developed roster (RERATES.ROS)";
inline constexpr const char* kAdoptIntoTitle = "Select the roster that takes the developed ratings";
// What the adoption says when it is done: how many players took their ratings, and the slots
// it left, named briefly however many they are.
std::string AdoptedText(const Adoption& adoption, const std::string& developed);
std::string LeftText(const Adoption& adoption);

}  // namespace qvr
