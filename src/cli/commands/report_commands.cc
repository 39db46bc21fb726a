// The commands of the outputs page's buttons.
#include "app/questions.h"
#include "app/report_buttons.h"
#include "cli/command.h"

namespace qvr::cli {

// Only stats-csv takes something besides the league file. The button functions are named without
// being called: the -> Flow return type wraps each in a std::function, and the work starts when
// that is invoked with a Session and Dialogs.
std::vector<Command> ReportCommands() {
  return {
      {"awards", "Awards: write the three best-placed players of seven trophies to Awards.txt",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return AwardsButton;
       }},
      {"names-positions", "Output Name/Pos: list every database record with its position in namespos.txt",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return NamesPositionsButton;
       }},
      {"stats-csv", "Stats-> CSV: write the season's statistics of every rostered player to YEAR.skv",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         // AddInput hands back the option, which is what lets required() be chained after the help
         // text. With it CLI11 refuses a command line that leaves --year out, so cancelling has to
         // be asked for openly, with 0 or the word cancel.
         AddInput(command, invocation, "--year", questions::kYear,
                  "the season the statistics belong to, as typed into the year box; 0 or cancel cancels",
                  /*cancelWord=*/true)
             ->required();
         return StatsCsvButton;
       }},
      {"nations", "Output Nation: list every rostered player's position, rating, nation and team in playernations.txt",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return NationsButton;
       }},
      {"rookie-games", "Rookie-games: list the rookies who played more than 20 games in nomorerookie.txt",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return RookieGamesButton;
       }},
      {"xml", "To XML: export the roster beside FILE as NAME.xml, then its statistics as NAMEStats.xml",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return ToXmlButton;
       }},
      {"ros-csv", "ROS -> CSV: write every field of every roster slot beside FILE as NAME.csv",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         AddFile(command, invocation);
         return RosCsvButton;
       }},
  };
}

}  // namespace qvr::cli
