// The commands of the roster page's buttons.
#include "app/questions.h"
#include "app/roster_buttons.h"
#include "cli/command.h"

namespace qvr::cli {

std::vector<Command> RosterCommands() {
  return {
      {"zero-hits", "0-hits: set the hits of every roster slot to 0",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return ZeroHitsButton;
       }},
      {"contract-age", "Contract & Age: move every player's age and contract by one",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         AddQuestion(command, invocation, "--age", questions::kChangeAge, kUpDownCancel,
                     "ages one year up, down, or left alone (cancel)");
         AddQuestion(command, invocation, "--contract", questions::kChangeContract, kUpDownCancel,
                     "contracts one season up, down (never below 0), or left alone (cancel)");
         return ContractAgeButton;
       }},
  };
}

}  // namespace qvr::cli
