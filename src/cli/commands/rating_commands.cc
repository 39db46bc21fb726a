// The commands of the buttons that rerate, develop and retire players.
#include "cli/command.h"

namespace qvr::cli {

std::vector<Command> RatingCommands() { return {}; }

}  // namespace qvr::cli
