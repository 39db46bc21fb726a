// Keeping a season of the league and listing the seasons kept, written once over the dialogs
// for `qvr archive` and for the History page's "Keep this season..." button.
#pragma once

#include <optional>
#include <string>

#include "app/flow.h"
#include "seasons/season_rules.h"

namespace qvr {

// The label asked for by the button, and the question when that label is kept already.
inline constexpr InputBox kSeasonLabel{"Keep this season", "The season's label, such as its year:", "",
                                       /*cancelEnds=*/true, /*zeroCancels=*/false};
inline constexpr Question kReplaceSeason{
    "Season kept already", "A season of this label is kept already. Do you wish to keep this one in its place?",
    false, false};

struct KeepRequest {
  std::string label;
  bool replace = false;  // a season of the label kept already is refused without it
  seasons::SeasonRules rules = {};  // kept with the season: how its results are scored
  // The league's own award winners, copied in as the season's winners; for a season kept
  // already (and not replaced), put in the place of those it has, the season left as it was.
  std::string winners = {};
};

// Chooses the roster and keeps the season under `request.label`. A label that is kept already
// is refused with the error box before anything is read or written, unless it is replaced.
Outcome KeepSeasonFlow(Session& session, Dialogs& dialogs, const KeepRequest& request);
// Its plan: the league's files of `roster`'s base name read, their copies under the label made;
// nothing when the label is kept already and not to be replaced, which is refused first,
// unless winners alone are given for it.
std::optional<FilePlan> KeepSeasonPlan(const std::string& roster, const KeepRequest& request);

// The button: chooses the roster, asks for the label, and when that label is kept already asks
// whether to keep this season in its place. A cancelled or empty label ends it.
Outcome KeepSeasonButton(Session& session, Dialogs& dialogs);

// Chooses a file of the league and shows one line per kept season, in season order: its label
// and its files.
Outcome ListSeasonsFlow(Session& session, Dialogs& dialogs);
FilePlan ListSeasonsPlan(const std::string& file);

}  // namespace qvr
