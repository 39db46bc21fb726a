// What both desktop windows must show and do, written once for the Qt window's tests and the
// Windows window's: every page and push button with its caption, place and hint, and the
// table of flows pressed through a window with scripted dialogs, with the check of what each
// left behind.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/button_list.h"
#include "fixtures.h"

namespace qvr::test::windows {

// --- What the windows show ----------------------------------------------------------------------

struct Rect {
  int left, top, width, height;
  // Equality takes in all four numbers, so a control of the right size that sits one pixel off
  // still counts as different.
  bool operator==(const Rect&) const = default;
};

// One push button as a window must show it. The page is matched as text against the page names, in
// TabOrder for one, so a misspelt page drops the button from the expected order instead of failing
// to compile.
struct ExpectedButton {
  const char* name;
  const char* page;
  // The text as it is set, not as it is painted: "Contract && Age" doubles the ampersand because
  // Qt and Windows take a single one as the mark of a shortcut letter.
  const char* caption;
  Rect place;        // in the main window's client area
  const char* hint;  // nullptr: none
  // Kept apart from the hint because a button can have a hint that is not shown: Button6 has a
  // text and false here. Rows with nullptr for the hint have false too.
  bool hintShown;
};

// The order of the rows counts: TabOrder takes a page's buttons as they come here, so a page's
// rows go left to right and then down, as at tops 32, 88 and 144 on the Outputs page. A button put
// in elsewhere changes the expected Tab order.
inline const ExpectedButton kButtons[] = {
    {"Button12", "grpOutputs", "Retire", {80, 32, 89, 41}, "Creates a file with potential retirees", true},
    {"Button13",
     "grpOutputs",
     "Awards",
     {176, 32, 89, 41},
     "Creates a file with suggested awards in some categories.",
     true},
    {"Button15",
     "grpOutputs",
     "Output Name/Pos",
     {272, 32, 89, 41},
     "Outputs a list of all players in a DRS-file along with their position within parenthisis",
     true},
    {"Button7",
     "grpOutputs",
     "Stats-> CSV",
     {80, 88, 89, 41},
     "Run this after each regular season to get stats outputted in semi-colon separated textfiles.",
     true},
    {"Button14",
     "grpOutputs",
     "Output Nation",
     {176, 88, 89, 41},
     "Outputs a textfile with each player's name, nation, position and overall-skill",
     true},
    {"Button2",
     "grpOutputs",
     "Rookie-games",
     {272, 88, 89, 41},
     "Creates a list of all players in league who are no longer rookies. Requires \"last year's\" ROS file.",
     true},
    {"Button18", "grpOutputs", "To XML", {80, 144, 89, 41}, nullptr, false},
    {"Button19", "grpOutputs", "ROS -> CSV", {176, 144, 89, 41}, nullptr, false},
    {"Button1",
     "grpROS",
     "ROS -> DRS",
     {80, 32, 89, 41},
     "Creates a NEW DRS file from your roster file. Good if you have modified your players in the Roster screens. "
     "However, any unassigned players will be lost.",
     true},
    {"Button5",
     "grpROS",
     "Holdouts",
     {176, 32, 89, 41},
     "Gives all unsigned players a suspension of 99 and removes any suspensions of 99 if a player has a contract.",
     true},
    {"Button17", "grpROS", "Contract && Age", {272, 32, 89, 41}, "Increase/Decrease contracts and ages", true},
    {"Button11",
     "grpROS",
     "Dump Overage",
     {80, 88, 89, 41},
     "Run on a DRS-file to create a new file with player above a certain age.",
     true},
    {"Button10", "grpROS", "0-hits", {176, 88, 89, 41}, "Sets the hit-stat to 0 for all players", true},
    {"Button20",
     "grpROS",
     "Development",
     {272, 88, 89, 41},
     "This routine is used after a season on your REGULAR season files. It develops players based on several "
     "factors.",
     true},
    {"Button21",
     "grpROS",
     "Adopt Rerates",
     {272, 144, 89, 41},
     "Takes the developed ratings of RERATES.ROS into the roster, player by player, keeping the ages and contracts "
     "the roster has now.",
     true},
    {"Button8", "grpDRS", "Remove Used", {80, 32, 89, 41}, nullptr, false},
    {"Button9", "grpDRS", "Modify Skills", {176, 32, 89, 41}, nullptr, false},
    {"Button6", "grpDRS", "0-stats in DRS", {272, 32, 89, 41}, "Zeroes out all stats for players in DRS files.", false},
    {"Button3", "grpDRS", "Merge DRS", {80, 88, 89, 41}, "Merges two DRS files into one.", true},
    {"Button4",
     "grpDRS",
     "Re Rate DRS",
     {176, 88, 89, 41},
     "Rerates all unassigned players. Option to add 1 to age as well.",
     true},
    {"Button16", "grpAbout", "Exit", {288, 152, 73, 25}, nullptr, false},
    {"btnUndo",
     "grpHistory",
     "Undo",
     {80, 268, 40, 25},
     "Takes back the change chosen in the list, or the league's last change, asking first: every file as it was "
     "before it.",
     true},
    {"btnRedo", "grpHistory", "Redo", {123, 268, 40, 25}, "Brings back what the last undo took back, asking first.", true},
    {"btnWhatChanged",
     "grpHistory",
     "What changed",
     {166, 268, 86, 25},
     "Shows what the change chosen in the list did, record by record.",
     true},
    {"btnKeepSeason",
     "grpHistory",
     "Keep this season...",
     {255, 268, 105, 25},
     "Keeps the league's files as they are now, under a label such as the year, for the league's history.",
     true},
    {"btnSeasonNext", "grpSeason", "Do next", {80, 240, 62, 25}, "Makes the year's next step, as its recipe says.", true},
    {"btnSeasonPreview",
     "grpSeason",
     "Preview",
     {146, 240, 58, 25},
     "Shows what the steps not yet made would change, changing nothing.",
     true},
    {"btnSeasonRest",
     "grpSeason",
     "Do the rest",
     {208, 240, 72, 25},
     "Makes every step not yet made, checked whole first, as one change that one undo takes back.",
     true},
    {"btnSeasonRecipe",
     "grpSeason",
     "Edit recipe...",
     {284, 240, 77, 25},
     "Opens the year's steps as text, one qvr command a line, to change them.",
     true},
};

// Ties one tool button to the page it shows; the page name is the same text that the button rows
// carry.
struct ExpectedPage {
  // Must end in one digit from 1: ClickTool takes the character after "ToolButton" and subtracts
  // '1' to get the button's index, so "ToolButton3" is index 2.
  const char* tool;
  const char* toolCaption;
  const char* toolTip;  // with the keys that show the page
  // The character itself, not a number: '1', not 1.
  char key;             // Ctrl and this key
  const char* page;
  const char* caption;
  Page id;
};

// Rows stand in tool bar order, and the digit in the tool's name, the one in its tip and the key
// agree in each. A page moved along the bar needs all three changed.
inline const ExpectedPage kPages[] = {
    {"ToolButton1", "Outputs", "Outputs (Ctrl+1)", '1', "grpOutputs", "Outputs", Page::Outputs},
    {"ToolButton2", "ROS-Ops", "ROS-Ops (Ctrl+2)", '2', "grpROS", "Roster Operations", Page::Roster},
    {"ToolButton3", "DRS-Ops", "DRS-Ops (Ctrl+3)", '3', "grpDRS", "DRS Operations (Database)", Page::Database},
    {"ToolButton4", "About", "About (Ctrl+4)", '4', "grpAbout", "About QVR Stuff", Page::About},
    {"ToolButton5", "History", "History (Ctrl+5)", '5', "grpHistory", "History of the League", Page::History},
    {"ToolButton6", "Season", "Season (Ctrl+6)", '6', "grpSeason", "The League's Year", Page::Season},
};

// The client area: tall enough for six tool buttons and the History page's list.
inline constexpr int kClientWidth = 386;
// The parts stack with four pixels between them: the page ends at 8 + 289 = 297, the hint runs
// from 301 to 345, and the progress bar from 349 to 358, which leaves four below it. A change to
// one height moves everything under it.
inline constexpr int kClientHeight = 362;
// Buttons are placed in the client area, not relative to this box, so a button at left 80 stands 8
// pixels inside the page's left edge at 72.
inline constexpr Rect kPagePlace{72, 8, 297, 289};
// Three lines, the last where a one-line hint stands.
inline constexpr Rect kHintPlace{64, 301, 305, 44};
// Shares its left edge and width with the hint above it, so the two are changed together.
inline constexpr Rect kProgressPlace{64, 349, 305, 9};
// Ends at 52 + 190 = 242, above the History page's buttons, which start at 268, and at 80 + 281 =
// 361 across, inside the page's right edge at 369.
inline constexpr Rect kHistoryListPlace{80, 52, 281, 190};

// The names of a page's controls in the order Tab goes through them: the History page's list
// and setting first, the Season page's list, then the push buttons row by row.
inline std::vector<std::string> TabOrder(const char* page) {
  // Stays empty for a page name that no row carries; "grpAbout" gives Button16 alone.
  std::vector<std::string> order;
  // Made a std::string first, since == on two char pointers would compare addresses and not the
  // text.
  if (std::string(page) == "grpHistory")
    order = {kHistoryFolderName, kHistoryBrowseButton.name, kHistoryListName, kKeepJournal.name};
  if (std::string(page) == "grpSeason") order = {kSeasonListName};
  // Appended after whatever the page put in above, so on the History page btnUndo comes fifth,
  // behind the four names of the folder, list and setting.
  for (const ExpectedButton& button : kButtons)
    if (std::string(button.page) == page) order.push_back(button.name);
  return order;
}

// --- The flows pressed through a window -------------------------------------------------------------

using Strings = std::vector<std::string>;

// One press of a button. Script feeds the files, answers and inputs to the dialogs; FlowMismatch
// compares what came of it with the rest. The rows fill the fields by position, so a new field
// belongs at the end with a default, or every row shifts.
struct FlowCase {
  const char* label;
  const char* tool;
  const char* button;
  // One entry for each open-file dialog, in the order they open. It needs at least one, because
  // FlowMismatch looks at the first to decide whether a folder was chosen.
  std::vector<std::optional<std::string>> files;  // names in the league's folder; nothing: cancelled
  std::vector<Answer> answers;
  // Nothing means the box was cancelled, while "" is an empty text that was accepted; the two are
  // different ways to end in "Operation Cancelled".
  std::vector<std::optional<std::string>> inputs;
  // Holds question boxes and input boxes alike, in the order shown: "Modify?" takes an answer,
  // "Enter Cutoff Age." takes an input.
  Strings asked;                    // captions
  Strings messages;                 // kUnread: not looked at
  Strings errors;
  // Exact: a new file in the folder that is not named here is a mismatch, as is a named one that
  // is absent.
  std::set<std::string> created;    // files the work writes anew
  // Works both ways: a league file left out of this set must have changed. A row with
  // kAllButRoster therefore fails if league.ros keeps its bytes.
  std::set<std::string> untouched;  // files that keep every byte
  // Left empty, the titles are not compared at all; it does not mean that no dialog opened.
  Strings titles = {};              // of the open-file dialogs, when the button gives them
  const char* removed = nullptr;    // a league file taken away before the button is pressed
  // Unlike the titles, these are compared even when empty, so a row without them also says that
  // the button was not refused.
  Strings refusals = {};            // why the button would not start, with "DIR" for the folder
};

// Compared as a whole list, and for the messages only; under errors or refusals it would be taken
// as a text that has to appear.
inline const Strings kUnread = {"(not looked at)"};

// The sample league the flows run on: two teams, twelve unassigned players.
inline constexpr int kTeams = 2;
inline constexpr int kUnassigned = 12;

// As the untouched set, says that the press changed nothing in the league, as after a cancelled
// dialog, a refusal or a missing file. It also bounds the check for files that had to change.
inline const std::set<std::string> kLeague = {"league.drs", "league.ros", "league.tms"};
inline const std::set<std::string> kAllButRoster = {"league.drs", "league.tms"};
inline const std::set<std::string> kAllButDatabase = {"league.ros", "league.tms"};

// The rows pair work that goes through with presses that are cancelled, refused or fail, where the
// league must keep every byte. Traced for "0-hits": one dialog gives league.ros, nothing is asked
// or said, no file is created, and kAllButRoster demands that the roster alone changes. Holdouts
// with No to both still expects a changed roster, as the answers govern only part of that work.
inline const FlowCase kFlowCases[] = {
    {"0-hits, dialog cancelled", "ToolButton2", "Button10", {std::nullopt}, {}, {}, {}, {}, {}, {}, kLeague},
    {"0-hits", "ToolButton2", "Button10", {"league.ros"}, {}, {}, {}, {}, {}, {}, kAllButRoster},
    {"Contract & Age, age cancelled, contract up",
     "ToolButton2",
     "Button17",
     {"league.ros"},
     {Answer::Cancel, Answer::Yes},
     {},
     {"Modify?", "Modify?"},
     {},
     {},
     {},
     kAllButRoster},
    {"Contract & Age, both cancelled",
     "ToolButton2",
     "Button17",
     {"league.ros"},
     {Answer::Cancel, Answer::Cancel},
     {},
     {"Modify?", "Modify?"},
     {},
     {},
     {},
     kLeague},
    {"Contract & Age on a missing roster",
     "ToolButton2",
     "Button17",
     {"missing.ros"},
     {Answer::Yes},
     {},
     {"Modify?"},
     {},
     {"File not found."},
     {},
     kLeague},
    {"ROS -> DRS",
     "ToolButton2",
     "Button1",
     {"league.ros"},
     {},
     {},
     {},
     {"New DRS saved as new.drs"},
     {},
     {"new.drs"},
     kLeague},
    {"ROS -> DRS, dialog cancelled", "ToolButton2", "Button1", {std::nullopt}, {}, {}, {}, {}, {}, {}, kLeague},
    {"Adopt Rerates, second dialog cancelled",
     "ToolButton2",
     "Button21",
     {"league.ros", std::nullopt},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {"Select the developed roster (RERATES.ROS)", "Select the roster that takes the developed ratings"}},
    {"Adopt Rerates into the roster it was read from: refused",
     "ToolButton2",
     "Button21",
     {"league.ros", "league.ros"},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {},
     nullptr,
     {"DIR/league.ros and DIR/league.ros are the same file; this button needs two different files."}},
    {"Adopt Rerates from a missing developed roster",
     "ToolButton2",
     "Button21",
     {"RERATES.ROS", "league.ros"},
     {},
     {},
     {},
     {},
     {"File not found."},
     {},
     kLeague},
    {"Holdouts, No to both",
     "ToolButton2",
     "Button5",
     {"league.ros"},
     {Answer::No, Answer::No},
     {},
     {"Unsuspend as well?", "Decrease Condition?"},
     {},
     {},
     {},
     kAllButRoster},
    {"Holdouts on a missing roster",
     "ToolButton2",
     "Button5",
     {"missing.ros"},
     {},
     {},
     {},
     {},
     {"File not found."},
     {},
     kLeague},
    {"Dump Overage, box cancelled",
     "ToolButton2",
     "Button11",
     {"league.ros"},
     {},
     {std::nullopt},
     {"Enter Cutoff Age."},
     {"Operation Cancelled"},
     {},
     {},
     kLeague},
    {"Dump Overage, letters typed",
     "ToolButton2",
     "Button11",
     {"league.ros"},
     {},
     {"old"},
     {"Enter Cutoff Age."},
     {"Operation Cancelled"},
     {},
     {},
     kLeague},
    {"Dump Overage at 20",
     "ToolButton2",
     "Button11",
     {"league.ros"},
     {},
     {"20"},
     {"Enter Cutoff Age."},
     {"New DRS saved as OverAge.drs"},
     {},
     {"OverAge.drs"},
     kAllButRoster},
    // The season kept under .qvrstuff, which is no file of the league's folder itself.
    {"Keep this season 2026",
     "ToolButton5",
     "btnKeepSeason",
     {"league.ros"},
     {},
     {"2026"},
     {"Keep this season"},
     kUnread,
     {},
     {},
     kLeague},
    {"Keep this season, label left empty",
     "ToolButton5",
     "btnKeepSeason",
     {"league.ros"},
     {},
     {""},
     {"Keep this season"},
     {"Operation Cancelled"},
     {},
     {},
     kLeague},
    {"Remove Used, No to the rewrite",
     "ToolButton3",
     "Button8",
     {"league.drs"},
     {Answer::No},
     {},
     {"Status Progress"},
     {},
     {},
     {},
     kLeague},
    {"0-stats in DRS",
     "ToolButton3",
     "Button6",
     {"league.drs"},
     {Answer::Yes},
     {},
     {"Status Progress"},
     {},
     {},
     {},
     kAllButDatabase},
    {"0-stats in DRS, dialog cancelled", "ToolButton3", "Button6", {std::nullopt}, {}, {}, {}, {}, {}, {}, kLeague},
    {"Merge DRS, second dialog cancelled",
     "ToolButton3",
     "Button3",
     {"league.drs", std::nullopt},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {"Select a source file (from-file)", "Select a destination file (to-file)"}},
    {"Merge DRS into itself: refused",
     "ToolButton3",
     "Button3",
     {"league.drs", "league.drs"},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {"Select a source file (from-file)", "Select a destination file (to-file)"},
     nullptr,
     {"DIR/league.drs and DIR/league.drs are the same file; this button needs two different files."}},
    {"Remove Used on a roster: refused before anything is read",
     "ToolButton3",
     "Button8",
     {"league.ros"},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {},
     nullptr,
     {"DIR/league.ros is a roster; this button works on a player database (.drs)."}},
    {"Merge DRS from a missing file",
     "ToolButton3",
     "Button3",
     {"missing.drs", "league.drs"},
     {},
     {},
     {},
     {},
     {"File not found."},
     {},
     kLeague,
     {"Select a source file (from-file)", "Select a destination file (to-file)"}},
};

// The bytes of every file in a folder, by name.
inline std::map<std::string, std::vector<char>> Snapshot(const ScratchFolder& dir) {
  // The map keeps the names sorted, which FlowMismatch needs when it sets the new names beside a
  // sorted set.
  std::map<std::string, std::vector<char>> files;
  for (const std::string& name : dir.Files()) files[name] = ReadBytes(dir / name);
  return files;
}

// Scripts `dialogs` with the case's files (in `dir`), answers and inputs.
inline void Script(const FlowCase& c, const ScratchFolder& dir, ScriptedDialogs& dialogs) {
  // Names become full paths in the scratch folder and a cancelled dialog stays nothing. This
  // appends, while the answers and inputs below are replaced, so `dialogs` should come with no
  // files left from an earlier script.
  for (const auto& name : c.files) dialogs.files.push_back(name ? std::optional(dir / *name) : std::nullopt);
  dialogs.answers = {c.answers.begin(), c.answers.end()};
  dialogs.inputs = {c.inputs.begin(), c.inputs.end()};
}

inline std::string Joined(const Strings& texts) {
  std::string joined = "[";
  // A size above 1 means that a text already follows the bracket, so a comma is due. Two texts a
  // and b give ["a", "b"], no texts give [], and one empty text gives [""], which keeps the last
  // two apart in a failure message.
  for (const std::string& text : texts) joined += (joined.size() > 1 ? ", \"" : "\"") + text + "\"";
  return joined + "]";
}

// What differs between what the case expects and what the button did: the dialogs it showed,
// the files it left and the folder outputs go to. Empty when nothing differs.
inline std::string FlowMismatch(const FlowCase& c, const ScratchFolder& dir, const ScriptedDialogs& dialogs,
                                const std::map<std::string, std::vector<char>>& before,
                                const std::string& currentFolder) {
  // Gives lines such as: 0-hits: errors ["Disk full"], expected []. The checks below return at the
  // first difference, dialogs before files, so a wrong dialog is named rather than the wrong files
  // it led to.
  const auto differ = [&](const char* what, const Strings& got, const Strings& want) {
    return std::string(c.label) + ": " + what + " " + Joined(got) + ", expected " + Joined(want);
  };
  // A script left over means the button stopped early or skipped a question, even if the files
  // happen to look right.
  if (!dialogs.files.empty() || !dialogs.answers.empty() || !dialogs.inputs.empty())
    return std::string(c.label) + ": not every scripted answer was asked for";
  Strings captions;
  // Only the part before the first '|' is the caption; an entry without one is taken whole, as
  // find then gives npos and substr runs to the end.
  for (const std::string& entry : dialogs.asked) captions.push_back(entry.substr(0, entry.find('|')));
  if (captions != c.asked) return differ("asked", captions, c.asked);
  if (c.messages != kUnread && dialogs.messages != c.messages) return differ("messages", dialogs.messages, c.messages);
  if (dialogs.errors != c.errors) return differ("errors", dialogs.errors, c.errors);
  Strings refusals;
  // Copied, since the row is shared by every test that runs it and must keep its "DIR". Both
  // mentions in "DIR/league.drs and DIR/league.drs" are replaced.
  for (std::string text : c.refusals) {
    // The search goes on after what was put in, which may hold "DIR" itself.
    for (size_t at = 0; (at = text.find("DIR", at)) != std::string::npos; at += dir.path().size())
      text.replace(at, 3, dir.path());
    refusals.push_back(text);
  }
  if (dialogs.refusals != refusals) return differ("refusals", dialogs.refusals, refusals);
  if (!c.titles.empty() && dialogs.titles != c.titles) return differ("titles", dialogs.titles, c.titles);
  // Holds for every row, cancelled and failing ones too: whatever ends the work has to hide the
  // bar.
  if (dialogs.progressVisible) return std::string(c.label) + ": the progress bar was left shown";
  // Read here, so the button's work must be over before this function is called.
  const auto after = Snapshot(dir);
  Strings created;
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) created.push_back(name);
  // Both sides are in ascending order, one from the map and one from the set, so comparing them as
  // lists does not depend on the order the files were written in.
  if (created != Strings(c.created.begin(), c.created.end()))
    return differ("created", created, Strings(c.created.begin(), c.created.end()));
  // A file that has vanished makes at() throw std::out_of_range, so the loss ends the test with an
  // exception instead of a text from here.
  for (const std::string& name : c.untouched)
    if (after.at(name) != before.at(name)) return std::string(c.label) + ": " + name + " changed";
  // The other half of the rule: without it a button that did nothing would pass. Files outside
  // kLeague are left out, as the created set answers for those.
  for (const auto& [name, bytes] : before)
    if (kLeague.count(name) && !c.untouched.count(name) && after.at(name) == bytes)
      return std::string(c.label) + ": " + name + " did not change";
  // With the first dialog cancelled no folder was chosen, so none is expected. In all other rows
  // the folder must be the league's, even where the file was missing or refused.
  if (c.files.front() && currentFolder != dir.path())
    return std::string(c.label) + ": outputs go to " + currentFolder + ", not " + dir.path();
  return {};
}

}  // namespace qvr::test::windows
