/*
 * Holds the constant table of the main window's push buttons and the mapping from a pass of the
 * skill window to its flow. Each row ties a widget name, a place on a page, a caption and a hint
 * to a plain function pointer, so a reader of the table can lay out a button and start its work
 * without knowing which button it is. No flow is run here and no state is kept: PushButtons lends
 * a view of the table, and SkillPassFlow picks a pointer for its caller to call.
 */
#include "app/gui/button_table.h"

#include <array>

namespace qvr::gui {

namespace {

// The array's length is deduced from its rows, so adding a row is enough to add a button. No two
// rows of one page may share a row and column; Database has nothing at row 1, column 2, because
// kModifySkills takes that place. A hint can be carried with showHint false, as for "0-stats in
// DRS"; rows without a hint have false too.
constexpr std::array kButtons = {
    // Outputs
    PushButtonSpec{"Button12", Page::Outputs, 1, 1, "Retire", "Creates a file with potential retirees", true,
                   RetireButton},
    PushButtonSpec{"Button13", Page::Outputs, 1, 2, "Awards",
                   "Creates a file with suggested awards in some categories.", true, AwardsButton},
    PushButtonSpec{"Button15", Page::Outputs, 1, 3, "Output Name/Pos",
                   "Outputs a list of all players in a DRS-file along with their position within parenthisis", true,
                   NamesPositionsButton},
    PushButtonSpec{"Button7", Page::Outputs, 2, 1, "Stats-> CSV",
                   "Run this after each regular season to get stats outputted in semi-colon separated textfiles.", true,
                   StatsCsvButton},
    PushButtonSpec{"Button14", Page::Outputs, 2, 2, "Output Nation",
                   "Outputs a textfile with each player's name, nation, position and overall-skill", true,
                   NationsButton},
    PushButtonSpec{"Button2", Page::Outputs, 2, 3, "Rookie-games",
                   "Creates a list of all players in league who are no longer rookies. Requires \"last year's\" ROS "
                   "file.",
                   true, RookieGamesButton},
    PushButtonSpec{"Button18", Page::Outputs, 3, 1, "To XML", nullptr, false, ToXmlButton},
    PushButtonSpec{"Button19", Page::Outputs, 3, 2, "ROS -> CSV", nullptr, false, RosCsvButton},
    // Roster operations
    PushButtonSpec{"Button1", Page::Roster, 1, 1, "ROS -> DRS",
                   "Creates a NEW DRS file from your roster file. Good if you have modified your players in the "
                   "Roster screens. However, any unassigned players will be lost.",
                   true, RosToDrsButton},
    PushButtonSpec{"Button5", Page::Roster, 1, 2, "Holdouts",
                   "Gives all unsigned players a suspension of 99 and removes any suspensions of 99 if a player has "
                   "a contract.",
                   true, HoldoutsButton},
    PushButtonSpec{"Button17", Page::Roster, 1, 3, "Contract && Age", "Increase/Decrease contracts and ages", true,
                   ContractAgeButton},
    PushButtonSpec{"Button11", Page::Roster, 2, 1, "Dump Overage",
                   "Run on a DRS-file to create a new file with player above a certain age.", true, DumpOverageButton},
    PushButtonSpec{"Button10", Page::Roster, 2, 2, "0-hits", "Sets the hit-stat to 0 for all players", true,
                   ZeroHitsButton},
    PushButtonSpec{"Button20", Page::Roster, 2, 3, "Development",
                   "This routine is used after a season on your REGULAR season files. It develops players based on "
                   "several factors.",
                   true, DevelopmentButton},
    // Database operations
    PushButtonSpec{"Button8", Page::Database, 1, 1, "Remove Used", nullptr, false, RemoveUsedButton},
    PushButtonSpec{"Button6", Page::Database, 1, 3, "0-stats in DRS", "Zeroes out all stats for players in DRS files.",
                   false, ZeroStatsButton},
    PushButtonSpec{"Button3", Page::Database, 2, 1, "Merge DRS", "Merges two DRS files into one.", true,
                   MergeDrsButton},
    PushButtonSpec{"Button4", Page::Database, 2, 2, "Re Rate DRS",
                   "Rerates all unassigned players. Option to add 1 to age as well.", true, RerateDrsButton},
};

}  // namespace

// The span points into an array with static storage, so it stays valid for as long as the program
// runs.
std::span<const PushButtonSpec> PushButtons() { return kButtons; }

// The switch has no default, so a compiler that checks switches over enums can point out a new
// SkillPass that has no flow yet.
SkillFlow SkillPassFlow(SkillPass pass) {
  switch (pass) {
    case SkillPass::ModSkill:
      return ModSkillClick;
    case SkillPass::ModAll:
      return ModAllClick;
    case SkillPass::Fix:
      return FixClick;
  }
  // Reached only by a value that is none of the enumerators; the result must not be called then.
  return nullptr;
}

}  // namespace qvr::gui
