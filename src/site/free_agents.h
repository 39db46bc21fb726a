// The free agents who were players of the league's rosters in a kept season and are on no team
// now: a player let go is in the database under his name, and his record tells him from his
// namesakes.
#pragma once

#include "site/league.h"

namespace qvr::site {

// Fills the careers of the free agents of `league.database` from the league's careers.
void FollowFreeAgents(SiteLeague& league);

}  // namespace qvr::site
