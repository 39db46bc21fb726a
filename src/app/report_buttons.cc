#include "app/report_buttons.h"

namespace qvr {

}  // namespace qvr
