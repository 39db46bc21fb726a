// The commands of the outputs page's buttons.
#include "cli/command.h"

namespace qvr::cli {

std::vector<Command> ReportCommands() { return {}; }

}  // namespace qvr::cli
