#include "app/rating_buttons.h"

namespace qvr {

}  // namespace qvr
