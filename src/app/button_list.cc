/*
 * Holds, in constant tables, what the window and the command line need to know of the pages,
 * buttons, skill passes and qvr's own tools: captions, places, help texts, answers, files and the
 * functions that do or plan the work. Small functions look rows up and turn them into captions,
 * tooltips and places. The button table is copied once into a vector that ExtraButton objects
 * lengthen while they live, so lookups of buttons go through PushButtons rather than the constant
 * table. PlanOf takes a row, the chosen files and a source of typed text, reads the row's number
 * boxes, and hands files, folder and numbers to the row's plan function.
 */
#include "app/button_list.h"

#include <algorithm>

#include "app/input.h"
#include "data/paths.h"

namespace qvr {

namespace {

// The digit that ends each row is the key ToolTipOf shows after Ctrl+, so a new page needs one
// that no other row uses. The first caption is the one that goes into that tooltip.
constexpr PageEntry kPages[] = {
    {Page::Outputs, "ToolButton1", "Outputs", "grpOutputs", "Outputs", '1'},
    {Page::Roster, "ToolButton2", "ROS-Ops", "grpROS", "Roster Operations", '2'},
    {Page::Database, "ToolButton3", "DRS-Ops", "grpDRS", "DRS Operations (Database)", '3'},
    {Page::About, "ToolButton4", "About", "grpAbout", "About QVR Stuff", '4'},
    {Page::History, "ToolButton5", "History", "grpHistory", "History of the League", '5'},
    {Page::Season, "ToolButton6", "Season", "grpSeason", "The League's Year", '6'},
};

// In the table below, rows with this role carry a function of their own, while rows with another
// role have null there and are told apart by the role alone.
constexpr ButtonRole kFlow = ButtonRole::Flow;

// --- What the buttons ask, as qvr's options ---------------------------------------------------

constexpr const char* kConfirmHelp = "the answer to \"Will now rewrite the file. OK?\"";

// In these answer tables the second and third members exclude each other: an answer points either
// to a question or to an input box, and the other pointer is null. PlanOf depends on this, since
// it gathers the boxes and passes over answers whose box is null.
constexpr AnswerEntry kRetireAnswers[] = {
    {"--games", nullptr, &questions::kGamesPerSeason, {},
     "games the league plays per season, 1 to 255; 0 or text without a number cancels", false, false, "82"}};
// The file written is named by this answer, so the year is part of the plan: when its box does not
// read as a number, PlanOf gives no plan.
constexpr AnswerEntry kStatsCsvAnswers[] = {
    {"--year", nullptr, &questions::kYear, {},
     "the season the statistics belong to, as typed into the year box; 0 or cancel cancels", true, true, "2002"}};
// Both answers are plain questions without a box, so PlanOf asks for no typed text here and the
// plan is made from the files alone.
constexpr AnswerEntry kHoldoutsAnswers[] = {
    {"--unsuspend", &questions::kUnsuspend, nullptr, kYesNoWords,
     "also lift the 99-game suspension of players who have a contract", false, false, "yes"},
    {"--condition", &questions::kDecreaseCondition, nullptr, kYesNoWords,
     "also set the condition of every player suspended 99 games to 95", false, false, "yes"}};
// These take three words instead of two, because cancel is a real choice here: it leaves that one
// value alone while the other may still move. The roster is left as it is only when both are
// cancelled.
constexpr AnswerEntry kContractAgeAnswers[] = {
    {"--age", &questions::kChangeAge, nullptr, kUpDownCancelWords, "ages one year up, down, or left alone (cancel)",
     false, false, "up"},
    {"--contract", &questions::kChangeContract, nullptr, kUpDownCancelWords,
     "contracts one season up, down (never below 0), or left alone (cancel)", false, false, "down"}};
// The cutoff is the last age that stays, not the first that goes: with 28, a player of 28 keeps
// his slot and one of 29 is moved to OverAge.drs.
constexpr AnswerEntry kDumpOverageAnswers[] = {
    {"--cutoff", nullptr, &questions::kCutoffAge, {}, "the oldest age that stays on the roster, 1 to 255, or cancel",
     false, true, "28"}};
// Both answers act on the roster that was chosen, not on the developed copy in RERATES.ROS. That
// is why the command rewrites its input only when one of them is yes.
constexpr AnswerEntry kDevelopAnswers[] = {
    {"--age", &questions::kDevelopAge, nullptr, kYesNoWords, "then age every player of the chosen roster by one year",
     false, false, "yes"},
    {"--contract", &questions::kDevelopContract, nullptr, kYesNoWords,
     "then lower every contract of the chosen roster by one season (never below 0)", false, false, "yes"}};
// Shared by Remove Used and 0-stats in DRS, so a change to the option or its help text shows in
// both commands.
constexpr AnswerEntry kConfirmAnswers[] = {
    {"--confirm", &questions::kConfirmRewrite, nullptr, kYesNoWords, kConfirmHelp, false, false, "yes"}};
constexpr AnswerEntry kRerateDrsAnswers[] = {
    {"--age", &questions::kRerateAge, nullptr, kYesNoWords, "then age every unassigned player by one year", false, false, "yes"}};

// The label is text and need not be a number. That does no harm in PlanOf, because the Keep this
// season button has no plan function and PlanWithNumbers returns before it would read this box as
// a number.
constexpr AnswerEntry kKeepSeasonAnswers[] = {
    {"--season", nullptr, &kSeasonLabel, {}, "the season's label, such as its year", false, false, "2026"}};

// The order matters: the roster to be rewritten comes last, and PlanWithNumbers takes the folder
// of the last file as the folder of the work. The second file may be left out, and
// LeagueRosterBeside is there to find it.
constexpr FileArgument kAdoptFiles[] = {
    {"FILE", "the developed roster, such as RERATES.ROS, as chosen in the first open-file dialog; only read",
     FileType::Roster},
    {"ROSTER",
     "the roster that takes the ratings (default: the league's roster in FILE's folder, the .ros there that has a "
     "team file of its base name)",
     FileType::Roster, false, "--into", LeagueRosterBeside}};

// The destination comes second for the same reason as in the adopt files: the folder handed to the
// plan is that of the last file, here the database that is rewritten.
constexpr FileArgument kMergeFiles[] = {
    {"FROM-FILE", "the source database (from-file), only read", FileType::Database},
    {"TO-FILE", "the destination database (to-file), rewritten", FileType::Database}};

// --- The buttons --------------------------------------------------------------------------------

// Where a button's work takes the roster of the chosen file's base name, as the window's does
// when any league file of the league is chosen.
constexpr const char* kRosterBaseNameRewritten =
    "Rewrites NAME.ros in place, the roster of FILE's base name, whichever league file FILE is.";

// The two numbers after the page are row and column, counted from 1; ButtonPlace subtracts 1 to
// index its arrays. Row 0 is kept for Exit, which has a fixed place. A caption writes an ampersand
// as two, and CaptionText turns them back into one. Names are the key for FindButton and must
// differ, whereas commands may repeat: the four Season buttons all say "season".
constexpr ButtonEntry kButtons[] = {
    // Outputs
    {"Button12", Page::Outputs, 1, 1, "Retire", "Creates a file with potential retirees", true, kFlow, RetireButton, RetirePlan,
     "retire", "Retire: list the roster's players of 34 or more who retire or want to leave, in Retirees.txt",
     "Writes Retirees.txt into the folder of FILE, from NAME.ros, the roster of FILE's base name. Changes no league "
     "file.",
     kRosterFile, kRetireAnswers},
    {"Button13", Page::Outputs, 1, 2, "Awards", "Creates a file with suggested awards in some categories.", true, kFlow,
     AwardsButton, AwardsPlan, "awards", "Awards: write the three best-placed players of seven trophies to Awards.txt",
     "Writes Awards.txt into the folder of FILE, from NAME.ros, the roster of FILE's base name. Changes no league "
     "file."},
    {"Button15", Page::Outputs, 1, 3, "Output Name/Pos",
     "Outputs a list of all players in a DRS-file along with their position within parenthisis", true, kFlow,
     NamesPositionsButton, NamesPositionsPlan, "names-positions",
     "Output Name/Pos: list every database record with its position in namespos.txt",
     "Writes namespos.txt into the folder of FILE. Changes no league file.", kDatabaseFile},
    {"Button7", Page::Outputs, 2, 1, "Stats-> CSV",
     "Run this after each regular season to get stats outputted in semi-colon separated textfiles.", true, kFlow,
     StatsCsvButton, StatsCsvPlan, "stats-csv", "Stats-> CSV: write the season's statistics of every rostered player to YEAR.skv",
     "Writes YEAR.skv, named by the year given, into the folder of FILE. Changes no league file.", kRosterFile,
     kStatsCsvAnswers},
    {"Button14", Page::Outputs, 2, 2, "Output Nation",
     "Outputs a textfile with each player's name, nation, position and overall-skill", true, kFlow, NationsButton, NationsPlan,
     "nations", "Output Nation: list every rostered player's position, rating, nation and team in playernations.txt",
     "Writes playernations.txt into the folder of FILE. Changes no league file."},
    {"Button2", Page::Outputs, 2, 3, "Rookie-games",
     "Creates a list of all players in league who are no longer rookies. Requires \"last year's\" ROS file.", true,
     kFlow, RookieGamesButton, RookieGamesPlan, "rookie-games",
     "Rookie-games: list the rookies who played more than 20 games in nomorerookie.txt",
     "Writes nomorerookie.txt into the folder of FILE. Changes no league file."},
    {"Button18", Page::Outputs, 3, 1, "To XML", nullptr, false, kFlow, ToXmlButton, ToXmlPlan, "xml",
     "To XML: export the roster beside FILE as NAME.xml, then its statistics as NAMEStats.xml",
     "Writes NAME.xml and NAMEStats.xml beside FILE, where NAME is FILE without its extension. Changes no league "
     "file."},
    {"Button19", Page::Outputs, 3, 2, "ROS -> CSV", nullptr, false, kFlow, RosCsvButton, RosCsvPlan, "ros-csv",
     "ROS -> CSV: write every field of every roster slot beside FILE as NAME.csv",
     "Writes NAME.csv beside FILE, where NAME is FILE without its extension. Changes no league file."},
    // Roster operations
    {"Button1", Page::Roster, 1, 1, "ROS -> DRS",
     "Creates a NEW DRS file from your roster file. Good if you have modified your players in the Roster screens. "
     "However, any unassigned players will be lost.",
     true, kFlow, RosToDrsButton, RosToDrsPlan, "ros-to-drs",
     "ROS -> DRS: write the roster's players to a new database, new.drs, beside it",
     "Writes new.drs into the folder of FILE. Changes no league file."},
    {"Button5", Page::Roster, 1, 2, "Holdouts",
     "Gives all unsigned players a suspension of 99 and removes any suspensions of 99 if a player has a contract.",
     true, kFlow, HoldoutsButton, RosterEditPlan, "holdouts", "Holdouts: suspend every player without a contract for 99 games",
     kRosterBaseNameRewritten, kRosterFile, kHoldoutsAnswers},
    {"Button17", Page::Roster, 1, 3, "Contract && Age", "Increase/Decrease contracts and ages", true, kFlow,
     ContractAgeButton, RosterEditPlan, "contract-age", "Contract & Age: move every player's age and contract by one",
     "Rewrites NAME.ros in place, the roster of FILE's base name, whichever league file FILE is, unless both answers "
     "are cancel.",
     kRosterFile, kContractAgeAnswers},
    {"Button11", Page::Roster, 2, 1, "Dump Overage",
     "Run on a DRS-file to create a new file with player above a certain age.", true, kFlow, DumpOverageButton, DumpOveragePlan,
     "dump-overage", "Dump Overage: move players older than the cutoff age to OverAge.drs beside the roster",
     "Writes OverAge.drs into the folder of FILE and rewrites FILE, the roster, emptying the slots of the players "
     "it moved.",
     kRosterFile, kDumpOverageAnswers},
    {"Button10", Page::Roster, 2, 2, "0-hits", "Sets the hit-stat to 0 for all players", true, kFlow, ZeroHitsButton, RosterEditPlan,
     "zero-hits", "0-hits: set the hits of every roster slot to 0", kRosterBaseNameRewritten},
    {"Button20", Page::Roster, 2, 3, "Development",
     "This routine is used after a season on your REGULAR season files. It develops players based on several "
     "factors.",
     true, kFlow, DevelopmentButton, DevelopmentPlan, "develop",
     "Development: develop the roster's players into RERATES.ROS, breakthroughs listed in bt.txt",
     "Writes RERATES.ROS, the developed roster, and bt.txt, its breakthroughs, into the folder of FILE; FILE itself "
     "is rewritten only to age players (--age yes) or lower contracts (--contract yes).",
     kRosterFile, kDevelopAnswers},
    {"Button21", Page::Roster, 3, 3, "Adopt Rerates",
     "Takes the developed ratings of RERATES.ROS into the roster, player by player, keeping the ages and contracts "
     "the roster has now.",
     true, kFlow, AdoptButton, AdoptPlan, "adopt",
     "Adopt Rerates: take the developed ratings of FILE, such as RERATES.ROS, into the roster, player by player",
     "Rewrites ROSTER, by default the roster of the league in FILE's folder (the .ros there that has a team file of "
     "its base name): each slot that holds the same player as in FILE takes its 14 rating bytes, Intensity to "
     "ExtraRating, and every other byte stays. FILE is only read.",
     kAdoptFiles},
    // Database operations
    {"Button8", Page::Database, 1, 1, "Remove Used", nullptr, false, kFlow, RemoveUsedButton, CleanUpPlan, "remove-used",
     "Remove Used: take the players marked as used, and the empty records, out of a database",
     "Rewrites FILE, the database, in place when the answer is yes.", kDatabaseFile, kConfirmAnswers},
    {"Button9", Page::Database, 1, 2, "Modify Skills", nullptr, false, ButtonRole::SkillWindow, nullptr, nullptr, "skills",
     "Modify Skills: raise or lower skills of every player on the roster of FILE's base name",
     kRosterBaseNameRewritten, kDatabaseFile},
    {"Button6", Page::Database, 1, 3, "0-stats in DRS", "Zeroes out all stats for players in DRS files.", false,
     kFlow, ZeroStatsButton, CleanUpPlan, "zero-stats",
     "0-stats in DRS: reset contracts and season statistics in a database, drop its empty records",
     "Rewrites FILE, the database, in place when the answer is yes.", kDatabaseFile, kConfirmAnswers},
    {"Button3", Page::Database, 2, 1, "Merge DRS", "Merges two DRS files into one.", true, kFlow, MergeDrsButton, MergeDrsPlan,
     "merge", "Merge DRS: append FROM-FILE's players to TO-FILE's, dropping empty records",
     "Rewrites TO-FILE with FROM-FILE's players added at its end. FROM-FILE is only read.", kMergeFiles},
    {"Button4", Page::Database, 2, 2, "Re Rate DRS", "Rerates all unassigned players. Option to add 1 to age as well.",
     true, kFlow, RerateDrsButton, RerateDrsPlan, "rerate-drs",
     "Re Rate DRS: develop the database's unassigned players; used players are dropped",
     "Rewrites NAME.drs in place, the player database of FILE's base name, whichever league file FILE is.",
     kDatabaseFile, kRerateDrsAnswers},
    // About
    {"Button16", Page::About, 0, 0, "Exit", nullptr, false, ButtonRole::Exit, nullptr, nullptr, nullptr, nullptr, nullptr, {}},
    // History
    {"btnUndo", Page::History, 1, 1, "Undo",
     "Takes back the change chosen in the list, or the league's last change, asking first: every file as it was "
     "before it.",
     true, ButtonRole::Undo,
     nullptr, nullptr, "undo", "Undo: take back the league's last change", nullptr, {}},
    {"btnRedo", Page::History, 1, 2, "Redo", "Brings back what the last undo took back, asking first.", true,
     ButtonRole::Redo, nullptr, nullptr, "redo", "Redo: bring back what the last undo took back", nullptr, {}},
    {"btnWhatChanged", Page::History, 1, 3, "What changed", "Shows what the change chosen in the list did, record by record.",
     true, ButtonRole::WhatChanged, nullptr, nullptr, "history", "What changed: what one change did, record by record", nullptr, {}},
    {"btnKeepSeason", Page::History, 1, 4, "Keep this season...",
     "Keeps the league's files as they are now, under a label such as the year, for the league's history.", true,
     kFlow, KeepSeasonButton, nullptr, "archive", "Keep this season: copy the league's files under a label",
     "Copies the roster of FILE's base name, its team file and its database into .qvrstuff/seasons/LABEL/ beside "
     "them, read-only. Changes no league file.",
     kRosterFile, kKeepSeasonAnswers},
    // Season
    {"btnSeasonNext", Page::Season, 1, 1, "Do next", "Makes the year's next step, as its recipe says.", true,
     ButtonRole::SeasonNext, nullptr, nullptr, "season", "Do next: make the year's next step", nullptr, {}},
    {"btnSeasonPreview", Page::Season, 1, 2, "Preview", "Shows what the steps not yet made would change, changing nothing.",
     true, ButtonRole::SeasonPreview, nullptr, nullptr, "season", "Preview: what the rest of the year would change",
     nullptr, {}},
    {"btnSeasonRest", Page::Season, 1, 3, "Do the rest",
     "Makes every step not yet made, checked whole first, as one change that one undo takes back.", true,
     ButtonRole::SeasonRest, nullptr, nullptr, "season", "Do the rest: make every step not yet made", nullptr, {}},
    {"btnSeasonRecipe", Page::Season, 1, 4, "Edit recipe...",
     "Opens the year's steps as text, one qvr command a line, to change them.", true, ButtonRole::SeasonRecipe,
     nullptr, nullptr, "season", "Edit recipe: the year's steps as text", nullptr, {}},
};

// --- qvr's own tools ----------------------------------------------------------------------------

constexpr const char* kOnlyReads = "Only reads: changes no file.";

constexpr FileArgument kShowFiles[] = {
    {"FILE", "the roster (.ros), database (.drs) or team file (.tms) to list", FileType::Roster, true}};
constexpr FileArgument kDiffFiles[] = {{"OLD", "the file as it was", FileType::Roster, true},
                                       {"NEW", "the file as it is now, of the same kind", FileType::Roster, true}};
constexpr FileArgument kSiteFiles[] = {
    {"FILE", "the league's roster (.ros); its team file (.tms) and player database (.drs) are found beside it",
     FileType::Roster}};
constexpr FileArgument kArchiveFiles[] = {
    {"FILE", "the league's roster (.ros); its team file (.tms) and player database (.drs) are kept with it",
     FileType::Roster}};

// A name listed here belongs to the tool even if a button carries the same command. "archive" is
// such a case: Keep this season has the ordinary flow role, yet MakesItsCommand answers false for
// it because FindTool finds this row. Adding a row with the command of an existing button
// therefore takes that command away from the button.
constexpr ToolEntry kTools[] = {
    {"show", "list what a league file holds: a roster team by team, a database, or the teams", kOnlyReads,
     kShowFiles},
    {"diff", "compare two league files of one kind record by record", kOnlyReads, kDiffFiles},
    {"preview", "run another command on copies of the league files and show what it would change",
     "Only reads: the command, or each command of the script, runs on copies of the league files, and the preview "
     "tells in a line per file what it changed in them and which files it made, counted as the change lines "
     "count it; with --full, record by record. A site is written into its own folder, not among the copies: "
     "it is not previewed, and a script's line of it is left out, said so.\n"
     "For example: qvr preview zero-hits league.ros; qvr preview run season.qvr"},
    {"history", "list the changes kept in the league's journal, newest last",
     "Only reads. The journal is .qvrstuff/changes beside the league files: one folder per change, with "
     "change.json and the files the change replaced."},
    {"undo", "take back the league's last change",
     "Puts back the files of the last change that was not taken back yet, each whole, and removes the files it "
     "made; the undo is itself an entry of the journal, so qvr redo brings the change back. qvr preview undo tells "
     "what it would do."},
    {"redo", "bring back what the last undo took back",
     "Puts back, each whole, the files as the change that the undo took back had left them, as an entry of the "
     "journal of its own; only when no change was made after that undo.",
     {}, Page::History},
    {"sample-league", "write a small synthetic league (league.ros, league.tms, league.drs)",
     "Writes league.ros, league.tms and league.drs into DIR, replacing files of those names."},
    {"site",
     "write the league's website: standings, teams, players, payrolls, leaders, award candidates, history, free "
     "agents and changes",
     "Open OUTDIR/index.html, or copy OUTDIR to any web server as it is. The seasons kept by qvr archive beside the "
     "league's files make its history, and its almanac (almanac.html): career leaders, single-season records, each "
     "kept season's champion and its award winners, those entered with qvr archive --winners as chosen by the league "
     "and elsewhere the awards report's first placed as suggested. Its changes page (changes.html), and each team's "
     "and player's page, show the players' development since the roster named by --before, or else since the last "
     "kept season. --managers names each team's general manager, a "
     "line \"Team name: General manager\" each; --note is the commissioner's note for the front page, plain text "
     "with paragraphs parted by blank lines. The site lists its files in OUTDIR/.qvr-site-files, with what the next "
     "site tells the changes since this one from, and removes those it no longer writes; it never touches another "
     "file there.",
     kSiteFiles},
    {"archive", "keep the league's files of this season for its history, or list the seasons kept",
     "The seasons are kept in .qvrstuff/seasons/LABEL/ beside the league's files, as copies that nothing writes "
     "again; qvr site shows them as the league's history. A label kept already is refused without --replace. "
     "--winners keeps the award winners the league chose with the season, as its winners.txt: a line \"Trophy name: "
     "Player Name\" each, UTF-8, blank lines and lines starting with # left out, and a line \"Champion: Team name\" "
     "where the champion is not the team of the best regular season. For a season kept already, --season LABEL "
     "--winners FILE gives it those winners alone, in the place of any it had.",
     kArchiveFiles},
    {"season",
     "list the year's steps of the league's recipe, done or not yet, run the next one or all the rest, or preview "
     "what the rest would change",
     "The recipe is .qvrstuff/season.qvr beside the league's files, a script made on first use from the year with "
     "the league's own files; edit it to suit the league. A step is done when a change since the last kept season "
     "made it and still stands; until the new season's first step, the archive that kept the season and the site "
     "written after it are shown done, and run says the year is done; next then begins the new year, and where "
     "the season kept is a year (2027), the recipe's --season and --year of it move on to the next (2028). "
     "next and run change what their steps "
     "change, as one run that qvr undo takes back whole; the recipe is checked whole before anything runs. "
     "preview runs the rest on copies and tells in a line per file what it would change (with --full, record by "
     "record), leaving out the site; it changes nothing."},
    {"run", "run the commands of a script, one per line, in one process",
     "Changes what its commands change. Every line is checked before the first one runs, its words and its "
     "files. The lines cancelled or answered No are listed at the end."},
};

// The first row doubles as the answer of SkillPassOf for a pass that has no row, so keep Mod Skill
// at the top. Mod Skill and Mod All read the same amount box, while Fix reads the maximum. The
// names Button2 and Button3 also occur among the page buttons, where they mean other buttons, so
// these rows must be looked up apart from FindButton.
constexpr SkillPassEntry kSkillPasses[] = {
    {SkillPass::ModSkill, "btnGo", "Mod Skill", 128, 8, "Modifies particular skill (marked left) by number below",
     false, ModSkillClick, "mod", "Mod Skill: add an amount to one skill of every player",
     &questions::kModifyBy, SkillPassPlan},
    {SkillPass::ModAll, "Button3", "Mod All", 128, 40, "Modifies ALL skills by the modifer below", false, ModAllClick,
     "mod-all", "Mod All: add an amount to each of the thirteen skills", &questions::kModifyBy, SkillPassPlan},
    {SkillPass::Fix, "Button2", "Fix", 128, 120, "Fixes all skills so that none are above the below number", true,
     FixClick, "fix", "Fix: cut one skill of every player down to a maximum", &questions::kMaxValue, SkillPassPlan},
};

}  // namespace

std::span<const PageEntry> Pages() { return kPages; }

// Puts the folder's own name first and the folder above it in brackets, so that leagues with long
// paths can be told apart by the start of the line. With the name "north" and the folder above
// "/data", the text is "north  (/data)".
std::string LeagueChoiceText(const std::string& folder) {
  const std::string name = FileNameOfPath(folder);
  const std::string above = FolderOfPath(folder);
  // Where the path has no usable last name or nothing above it, as with an empty path, "." or a
  // root that is its own parent, the split would give an empty or repeated part, so the path is
  // shown unchanged.
  if (name.empty() || name == "." || above.empty() || above == folder) return folder;
  return name + "  (" + above + ")";
}

// Names the roster that will be rewritten, not the file that was chosen: the skills work on the
// roster of the chosen file's base name, so choosing league.drs speaks of league.ros. With no file
// chosen the text is empty.
std::string SkillRosterText(const std::string& file) {
  return file.empty() ? std::string() : "Changes " + FileNameOfPath(RosterOf(file));
}

// Tries the right side of the owner, then the left, and at last the screen's right edge over the
// owner. On a screen from 0 to 1000, an owner at 100 and 300 wide puts a window 200 wide at 404,
// which ends at 604 and fits. The size is returned as it was given; only the position is adjusted.
Place BesideOwner(const Place& owner, int width, int height, const Place& screen) {
  constexpr int kGap = 4;
  // The screen's left is added because it need not be 0, for example on a second monitor.
  const int screenRight = screen.left + screen.width;
  int left = owner.left + owner.width + kGap;
  // A window that ends exactly at the screen's edge still counts as fitting. With an owner at 700
  // and 250 wide, 954 + 200 passes 1000, so the window goes to 700 - 4 - 200 = 496.
  if (left + width > screenRight) left = owner.left - kGap - width;
  // Neither side has room: an owner at 100 and 800 wide gives 904, then -104, and so the window
  // ends up at 1000 - 200 = 800, covering part of the owner. A window wider than the screen would
  // start left of it, and the maximum holds it at the screen's left edge.
  if (left < screen.left) left = std::max(screen.left, screenRight - width);
  // Lifts the window just enough for its bottom to stay on the screen: with a screen 768 high, a
  // window 400 high and an owner at 500, the top becomes 368.
  int top = std::min(owner.top, screen.top + screen.height - height);
  // This must follow the line above. A window 900 high on that screen would get a top of -132, and
  // here it returns to 0, so the overflow is at the bottom and the title stays in reach.
  top = std::max(top, screen.top);
  return {left, top, width, height};
}

// Gives "ROS-Ops (Ctrl+2)" for the roster page. The first part is made a std::string so that each
// + joins text, the key being a single character.
std::string ToolTipOf(const PageEntry& page) {
  return std::string(page.toolCaption) + " (Ctrl+" + page.key + ")";
}

namespace {

// The copy is made on the first call, so it is ready even for an ExtraButton built during static
// initialization in another source file. The constant table itself stays unchanged.
std::vector<ButtonEntry>& Buttons() {
  static std::vector<ButtonEntry> buttons(std::begin(kButtons), std::end(kButtons));
  return buttons;
}

}  // namespace

// The span looks into a growing vector. Making an ExtraButton may move the entries, so do not keep
// a span, or a pointer from FindButton, across the making or the end of one; ask again instead.
std::span<const ButtonEntry> PushButtons() { return Buttons(); }

// Copies the entry to the end of the list, but not the characters its caption and other text
// pointers lead to, so those must outlive this object.
ExtraButton::ExtraButton(const ButtonEntry& entry) { Buttons().push_back(entry); }

// Takes off the last entry without checking whose it is, so ExtraButton objects must end in the
// reverse order of their making, as local variables in one scope do. If the older of two ended
// first, the newer one's entry would go.
ExtraButton::~ExtraButton() { Buttons().pop_back(); }

// Gives the word that follows "season" on the command line. Do the rest maps to "run", not to a
// word like its caption. Edit recipe and all roles outside the season get null, so a caller has to
// test the result before using it as text.
const char* SeasonAction(ButtonRole role) {
  switch (role) {
    case ButtonRole::SeasonNext:
      return "next";
    case ButtonRole::SeasonPreview:
      return "preview";
    case ButtonRole::SeasonRest:
      return "run";
    default:
      return nullptr;
  }
}

// True for a button whose row is itself the definition of its command, such as "retire". Undo and
// the Season buttons fail on their role; Keep this season passes the role test but fails because
// "archive" is among the tools.
bool MakesItsCommand(const ButtonEntry& entry) {
  if (entry.role != ButtonRole::Flow && entry.role != ButtonRole::SkillWindow) return false;
  // The null test has to come first, since FindTool takes a string_view and building one from a
  // null pointer is undefined.
  return entry.command == nullptr || FindTool(entry.command) == nullptr;
}

std::span<const ToolEntry> ToolCommands() { return kTools; }

// The match is exact, including case, and null means there is no such tool. The pointer leads into
// the constant table, so unlike one from FindButton it stays valid for the whole run.
const ToolEntry* FindTool(std::string_view command) {
  for (const ToolEntry& tool : kTools) {
    if (command == tool.command) return &tool;
  }
  return nullptr;
}

// Turns "Contract && Age" into "Contract & Age", for use where a doubled ampersand would be shown
// as two. A lone ampersand is kept. The caption must not be null.
std::string CaptionText(const ButtonEntry& entry) {
  std::string text;
  for (const char* c = entry.caption; *c != 0; ++c) {
    text += *c;
    // The first ampersand is already copied, so only its twin is skipped, and four in a row become
    // two. Looking at c[1] stays inside the string, because *c is not the terminator here.
    if (*c == '&' && c[1] == '&') ++c;
  }
  return text;
}

// Looks the place up in the layout arrays by the entry's row and column. Adopt Rerates, at row 3
// and column 3, takes index 2 of both the column and the row array. A new entry must stay within
// the lengths of those arrays, as nothing is checked here.
Place ButtonPlace(const ButtonEntry& entry) {
  // Must come before the lookups: Exit has column 0 too, which would give the index -1.
  if (entry.row == 0) return kExitPlace;
  // History and Season have one line of buttons with widths of their own, so the row is not used
  // beyond the test above and the column picks both left edge and width.
  if (entry.page == Page::History)
    return {kHistoryButtonLeft[entry.column - 1], kHistoryButtonTop, kHistoryButtonWidth[entry.column - 1],
            kHistoryButtonHeight};
  if (entry.page == Page::Season)
    return {kSeasonButtonLeft[entry.column - 1], kSeasonButtonTop, kSeasonButtonWidth[entry.column - 1],
            kSeasonButtonHeight};
  return {kButtonColumnLeft[entry.column - 1], kButtonRowTop[entry.row - 1], kPageButtonWidth, kPageButtonHeight};
}

// Searches by the control's name, not its caption or command, and returns null if there is none.
// Added ExtraButton entries are found too, but an earlier entry of the same name wins.
const ButtonEntry* FindButton(std::string_view name) {
  for (const ButtonEntry& entry : PushButtons()) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

std::span<const SkillPassEntry> SkillPasses() { return kSkillPasses; }

namespace {

// Common end of both PlanOf functions. It gives a plan only if there is a plan function, at least
// one file and a number in each box; otherwise the result is empty, which means that no plan can
// be told yet and not that nothing would change.
std::optional<FilePlan> PlanWithNumbers(PlanFunction plan, const std::vector<std::string>& files,
                                        const std::vector<const InputBox*>& boxes, const TypedText& typed) {
  // The test for no files also protects files.back() in the next statement, which is undefined on
  // an empty vector.
  if (plan == nullptr || files.empty()) return std::nullopt;
  // For a merge the last file is the destination, so the folder is the one where the rewritten
  // database lies, even if the source is elsewhere.
  PlanRequest request{files, FolderOfPath(files.back())};
  for (const InputBox* box : boxes) {
    const InputReading reading = ReadInput(*box, typed(*box));
    // One box that is refused or cancelled ends the whole plan, so a plan function can count on
    // finding a number for each box of its row.
    if (reading.kind != InputReading::Kind::Value) return std::nullopt;
    // The key is the box's address, not its content. A plan function must look its number up with
    // the same object the answer table points to; a copy of the box would not be found.
    request.numbers[box] = reading.value;
  }
  return plan(request);
}

}  // namespace

// Gathers only the boxes. Answers to yes or no questions are not handed on, so a plan made here
// cannot depend on them.
std::optional<FilePlan> PlanOf(const ButtonEntry& entry, const std::vector<std::string>& files,
                               const TypedText& typed) {
  std::vector<const InputBox*> boxes;
  for (const AnswerEntry& answer : entry.answers) {
    if (answer.box != nullptr) boxes.push_back(answer.box);
  }
  return PlanWithNumbers(entry.plan, files, boxes, typed);
}

// A skill pass works on one file and asks for one number, so both lists have a single element; an
// amount that cannot be read leaves the pass without a plan.
std::optional<FilePlan> PlanOf(const SkillPassEntry& pass, const std::string& file, const TypedText& typed) {
  return PlanWithNumbers(pass.plan, {file}, {pass.box}, typed);
}

// Gives "Modify Skills, Mod Skill" for the first pass. The window's caption is taken from the
// button that opens it, so renaming that button changes this text as well; without such a button
// the pass's caption stands alone.
std::string SkillPassDoing(const SkillPassEntry& pass) {
  for (const ButtonEntry& entry : PushButtons())
    if (entry.role == ButtonRole::SkillWindow) return CaptionText(entry) + ", " + pass.caption;
  return pass.caption;
}

const SkillPassEntry& SkillPassOf(SkillPass pass) {
  for (const SkillPassEntry& entry : kSkillPasses) {
    if (entry.pass == pass) return entry;
  }
  // Returns a reference and so cannot say "not found"; a pass without a row gets Mod Skill
  // instead. A new SkillPass value therefore needs its row in the table, or it would quietly act
  // as that one.
  return kSkillPasses[0];
}

}  // namespace qvr
