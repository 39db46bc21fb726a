// Every control of the program's two windows as plain data that each face reads: the pages,
// the push buttons with their place, caption and hint, the skill window's controls, and the
// flow and the qvr command of each button. The Qt window, the Windows window and qvr's command
// table are all built from here, so adding a button is one line of this list.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/buttons.h"
#include "app/questions.h"
#include "ops/skills.h"

namespace qvr {

// --- The main window ----------------------------------------------------------------------------

// Places and sizes in pixels of the window's client area, as designed.
struct Place {
  int left, top, width, height;
};

inline constexpr Place kMainWindow{367, 311, 386, 235};  // left and top on the screen; client size
inline constexpr int kToolBarWidth = 53;
inline constexpr Place kPageArea{72, 8, 297, 193};
inline constexpr Place kHintLine{64, 208, 305, 14};
inline constexpr Place kProgressBar{64, 224, 305, 9};
// A page's push buttons sit in a grid of three rows and three columns, inside the page.
inline constexpr int kButtonColumnLeft[] = {8, 104, 200};
inline constexpr int kButtonRowTop[] = {24, 80, 136};
inline constexpr int kPageButtonWidth = 89;
inline constexpr int kPageButtonHeight = 41;

inline constexpr const char* kProgramTitle = "QVR Routines";
inline constexpr const char* kWindowTitle = "QVRStuff";
inline constexpr const char* kHintText = "Hold mouse over button for an explanation of what it does.";

// The pages, in the order of the tool bar.
enum class Page { Outputs, Roster, Database, About };

struct PageEntry {
  Page page;
  const char* toolName;      // the tool bar's button that shows the page
  const char* toolCaption;
  const char* groupName;     // the group box that is the page
  const char* groupCaption;
  char key;                  // Ctrl and this key show the page, in both windows
};

// The tool button's tooltip: its caption and the keys that show its page, "Outputs (Ctrl+1)".
std::string ToolTipOf(const PageEntry& page);

std::span<const PageEntry> Pages();

using ButtonFlow = Outcome (*)(Session&, Dialogs&);

// What pressing a push button does.
enum class ButtonRole {
  Flow,         // runs `flow`
  SkillWindow,  // "Modify Skills": chooses the file and shows the skill window with it
  Exit,         // ends the program
};

struct ButtonEntry {
  const char* name;  // the designer name, kept as the control's name
  Page page;
  int row;              // 1 to 3, top to bottom; 0 for a button placed on its own
  int column;           // 1 to 3, left to right
  const char* caption;  // as designed: "&&" shows one "&"
  const char* hint;     // nullptr when the button has none
  bool showHint;        // a hint may be carried without being shown as a tooltip
  ButtonRole role;
  ButtonFlow flow;      // for ButtonRole::Flow
  const char* command;  // the qvr command that does the same work; nullptr for Exit
  const char* help;     // that command's one line of help
};

// Every push button of the four pages, page by page, in reading order.
std::span<const ButtonEntry> PushButtons();

// The About page's Exit button sits apart from the grid.
inline constexpr Place kExitPlace{216, 144, 73, 25};

// The push button of the list that has `name`; nullptr when there is none.
const ButtonEntry* FindButton(std::string_view name);

// --- The skill window ---------------------------------------------------------------------------

inline constexpr Place kSkillWindow{423, 272, 191, 240};
inline constexpr const char* kSkillWindowTitle = "Skills Modification";
inline constexpr Place kSkillGroup{8, 0, 105, 233};
inline constexpr const char* kSkillGroupCaption = "Skills";
// Radio button k (1 to 13) shows kSkillCaptions[k - 1] at {8, 16 * k, 89, 17} inside the group.
inline constexpr Place SkillRadioPlace(int skill) { return {8, 16 * skill, 89, 17}; }
inline constexpr int kSkillButtonWidth = 49;
inline constexpr int kSkillButtonHeight = 25;

enum class SkillPass { ModSkill, ModAll, Fix };
using SkillFlow = Outcome (*)(Session&, Dialogs&, const SkillWindow&);

struct SkillPassEntry {
  SkillPass pass;
  const char* name;
  const char* caption;
  int left, top;
  const char* hint;
  bool showHint;
  SkillFlow flow;
  const char* subcommand;  // of `qvr skills`
  const char* help;
};

// "Mod Skill", "Mod All" and "Fix", from the top.
std::span<const SkillPassEntry> SkillPasses();
const SkillPassEntry& SkillPassOf(SkillPass pass);

// The labels and edit boxes beside the passes, and the window's own Exit.
struct SkillControl {
  const char* name;
  std::string_view caption;  // a label's text, or an edit box's text when the window is made
  Place place;               // width and height 0: as large as the text
};
inline constexpr SkillControl kModifyByLabel{"Label2", "Modify By", {128, 72, 0, 0}};
inline constexpr SkillControl kModifyByBox{"txtMod", questions::kModifyBy.defaultText, {136, 88, 33, 21}};
inline constexpr SkillControl kMaxValueLabel{"Label1", "Max Value", {128, 152, 0, 0}};
inline constexpr SkillControl kMaxValueBox{"txtMax", questions::kMaxValue.defaultText, {136, 176, 33, 21}};
inline constexpr SkillControl kSkillExit{"Button1", "Exit", {128, 208, kSkillButtonWidth, kSkillButtonHeight}};

// The commands of qvr that no button has: its own tools.
inline constexpr std::array<std::string_view, 7> kToolCommands = {"show", "diff", "preview", "run", "sample-league", "site", "archive"};

}  // namespace qvr
