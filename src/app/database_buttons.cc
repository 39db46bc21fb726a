#include "app/database_buttons.h"

namespace qvr {

}  // namespace qvr
