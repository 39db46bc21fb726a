// The buttons of the outputs page: reports written from the chosen roster or database.
#pragma once

#include "app/flow.h"

namespace qvr {

}  // namespace qvr
