// The commands of the roster page's buttons.
#include "app/questions.h"
#include "app/roster_buttons.h"
#include "cli/command.h"

namespace qvr::cli {

std::vector<Command> RosterCommands() {
  return {
      {"ros-to-drs", "ROS -> DRS: write the roster's players to a new database, new.drs, beside it",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return RosToDrsButton;
       }},
      {"holdouts", "Holdouts: suspend every player without a contract for 99 games",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         // By the help texts this touches players with a contract, while the button itself
         // suspends those without one, so the two do not undo each other.
         AddQuestion(command, invocation, "--unsuspend", questions::kUnsuspend, kYesNo,
                     "also lift the 99-game suspension of players who have a contract");
         AddQuestion(command, invocation, "--condition", questions::kDecreaseCondition, kYesNo,
                     "also set the condition of every player suspended 99 games to 95");
         return HoldoutsButton;
       }},
      {"contract-age", "Contract & Age: move every player's age and contract by one",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         // Yes and no would not do here, because leaving the ages alone is a choice of its own
         // beside the two directions. Age and contract are separate questions, so ages can go up
         // by one while contracts go down by one.
         AddQuestion(command, invocation, "--age", questions::kChangeAge, kUpDownCancel,
                     "ages one year up, down, or left alone (cancel)");
         AddQuestion(command, invocation, "--contract", questions::kChangeContract, kUpDownCancel,
                     "contracts one season up, down (never below 0), or left alone (cancel)");
         return ContractAgeButton;
       }},
      {"dump-overage", "Dump Overage: move players older than the cutoff age to OverAge.drs beside the roster",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         // The cutoff age itself stays: with 34, a player of 34 remains on the roster and one of
         // 35 moves to OverAge.drs. The cancelWord argument goes with the word cancel that the
         // help text offers.
         AddInput(command, invocation, "--cutoff", questions::kCutoffAge,
                  "the oldest age that stays on the roster, 1 to 255, or cancel", /*cancelWord=*/true);
         return DumpOverageButton;
       }},
      {"zero-hits", "0-hits: set the hits of every roster slot to 0",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return ZeroHitsButton;
       }},
  };
}

}  // namespace qvr::cli
