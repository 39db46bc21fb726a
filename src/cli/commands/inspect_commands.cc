// Commands that look inside league files and show what another command would change.
#include "cli/command.h"

namespace qvr::cli {

std::vector<Command> InspectCommands() { return {}; }

}  // namespace qvr::cli
