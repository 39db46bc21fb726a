// The season's growth of the unassigned players of a database file, and their ageing. Both
// rewrite the file with only its unassigned players (UsedFlag 0), in their order.
#pragma once

#include <string>

#include "data/random.h"
#include "data/records.h"

namespace qvr {

// Rerates every unassigned player of `database`.
void RerateDrsFile(const std::string& database, Random& random);
// Adds one year to every unassigned player of `database`.
void AgeDrsFile(const std::string& database);
// The growth of one player: younger players gain more.
void RerateDrsPlayer(TDrsPlayer& record, Random& random);

}  // namespace qvr
