// The push buttons of the main window's pages: designer name, caption, place, hint, and the
// button flow each one runs.
#pragma once

#include <span>

#include "app/buttons.h"

namespace qvr::gui {

// The pages of the main window, in the order of the tool bar.
enum class Page { Outputs, Roster, Database, About };

using ButtonFlow = Outcome (*)(Session&, Dialogs&);

struct PushButtonSpec {
  const char* name;  // the designer name, kept as the widget's object name
  Page page;
  int row;              // 1 to 3, top to bottom
  int column;           // 1 to 3, left to right
  const char* caption;  // as designed: "&&" shows one "&"
  const char* hint;     // nullptr when the button has none
  bool showHint;        // a hint may be carried without being shown as a tooltip
  ButtonFlow flow;
};

// Every push button of the four pages except "Exit" and "Modify Skills", which the window
// handles itself (one ends the program, the other hands its file to the skill window).
std::span<const PushButtonSpec> PushButtons();

// Where "Modify Skills" sits. Its flow hands the chosen file to the skill window.
inline constexpr PushButtonSpec kModifySkills{"Button9",       Page::Database, 1,     2,
                                              "Modify Skills", nullptr,        false, nullptr};

// The skill window's three buttons and the flow each one runs over the window's state.
enum class SkillPass { ModSkill, ModAll, Fix };
using SkillFlow = Outcome (*)(Session&, Dialogs&, const SkillWindow&);
SkillFlow SkillPassFlow(SkillPass pass);

}  // namespace qvr::gui
