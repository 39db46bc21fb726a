// The season's growth of the unassigned players of a database file, and their ageing. Both
// rewrite the file with only its unassigned players (UsedFlag 0), in their order.
#pragma once

#include <string>

#include "data/file_keeper.h"
#include "data/random.h"
#include "data/records.h"

namespace qvr {

// Rerates every unassigned player of `database`; `keeper` keeps the database as it was.
void RerateDrsFile(const std::string& database, Random& random, FileKeeper& keeper);
// Adds one year to every unassigned player of `database`.
void AgeDrsFile(const std::string& database, FileKeeper& keeper);
// The growth of one player: younger players gain more.
void RerateDrsPlayer(TDrsPlayer& record, Random& random);

}  // namespace qvr
