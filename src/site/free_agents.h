// The free agents who are players of the league's rosters, now or in a kept season: a player
// let go is in the database under his name, and his record tells him from his namesakes.
#pragma once

#include "site/league.h"

namespace qvr::site {

// Fills the careers of the free agents of `league.database` from the league's careers.
void FollowFreeAgents(SiteLeague& league);

}  // namespace qvr::site
