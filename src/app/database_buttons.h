// The buttons of the database page: clean-ups, merge, rerate and skill modification of the
// chosen file's league.
#pragma once

#include "app/flow.h"

namespace qvr {

}  // namespace qvr
