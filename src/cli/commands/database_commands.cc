// The commands of the database page's buttons.
#include "cli/command.h"

namespace qvr::cli {

std::vector<Command> DatabaseCommands() { return {}; }

}  // namespace qvr::cli
