// A made-up but believable league (roster, teams and player database) for trying the tool
// and timing it on the largest files the formats allow; the same arguments give the same bytes.
#pragma once

#include <string>

#include "data/file_keeper.h"

namespace qvr {

// Writes league.ros, league.tms and league.drs into `folder` (which must exist): `teams`
// teams of 50 roster slots each and `unassignedPlayers` database records. Draws only from a
// generator of its own, so the program's random sequence is left where it was. `keeper` keeps
// earlier files of those names.
void WriteSampleLeague(const std::string& folder, int teams, int unassignedPlayers, FileKeeper& keeper);

}  // namespace qvr
