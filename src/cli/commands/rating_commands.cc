// The commands of the buttons that rerate, develop and retire players.
#include "app/questions.h"
#include "app/rating_buttons.h"
#include "cli/command.h"

namespace qvr::cli {

// Nothing is done to a league while this table is built: each set-up function declares its
// command's options and hands back the button's flow uncalled, to be run later with a Session and
// Dialogs.
std::vector<Command> RatingCommands() {
  return {
      {"retire", "Retire: list the roster's players of 34 or more who retire or want to leave, in Retirees.txt",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         // Invocation files typed texts under the address of an InputBox, so the option has to
         // name the very object that the flow shows; an equal copy would be a different key.
         AddInput(command, invocation, "--games", questions::kGamesPerSeason,
                  "games the league plays per season, 1 to 255; 0 or text without a number cancels");
         return RetireButton;
       }},
      {"develop", "Development: develop the roster's players into RERATES.ROS, breakthroughs listed in bt.txt",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         // Questions are keyed by address in the same way, and each has its own option, so ageing
         // and contracts are answered independently.
         AddQuestion(command, invocation, "--age", questions::kDevelopAge, kYesNo,
                     "then age every player of the chosen roster by one year");
         AddQuestion(command, invocation, "--contract", questions::kDevelopContract, kYesNo,
                     "then lower every contract of the chosen roster by one season (never below 0)");
         return DevelopmentButton;
       }},
      {"rerate-drs", "Re Rate DRS: develop the database's unassigned players; used players are dropped",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         AddQuestion(command, invocation, "--age", questions::kRerateAge, kYesNo,
                     "then age every unassigned player by one year");
         return RerateDrsButton;
       }},
  };
}

}  // namespace qvr::cli
