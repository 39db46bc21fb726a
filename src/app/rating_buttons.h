// The buttons that rerate, develop and retire players: the only ones whose work draws random numbers.
#pragma once

#include "app/flow.h"

namespace qvr {

}  // namespace qvr
