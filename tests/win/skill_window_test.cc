// The skill window on Windows: a tool window kept on top, not modal, with its thirteen tagged
// skills, boxes and buttons in place, hidden by Exit or its close box, back on "Strength"
// each time it is shown, and passes over the roster of the file it was handed.
#include <gtest/gtest.h>

#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

using Strings = std::vector<std::string>;

// In tag order, the name of tag n at index n - 1: "Strength" at index 2 is tag 3, the one selected
// at the start.
const char* const kSkills[] = {"Intensity",  "Speed",      "Strength",  "Endurance",   "Durability",
                               "Discipline", "Skating",    "Passing",   "Puckcontrol", "Defence",
                               "Scoring",    "Experience", "Leadership"};

HWND Skill(const TfrmSkillMod& window, int tag) { return window.Control("RadioButton" + std::to_string(tag)); }

// Dialogs that make a pass again when the window asks, as the person who tunes one skill
// after another answers: every pass after the first on a roster is a repeat of the season's
// skills step.
struct PassDialogs : HookedDialogs {
  int madeAgain = 0;  // how often the window asked
  bool MakeAgain(const Repeat&) override {
    ++madeAgain;
    return true;
  }
};

// A window whose skill window has been handed `drs` by "Modify Skills".
struct Handed {
  PassDialogs dialogs;
  TMenyForm main{{}, {}, &dialogs};
  TfrmSkillMod& window = main.SkillForm();

  // Goes through the main window's own button, with `drs` as the answer of the hooked open-file
  // dialog, so the skill window gets its file the way it does in use.
  explicit Handed(const std::string& drs) {
    ShowWindow(main.Handle(), SW_SHOW);
    dialogs.files = {drs};
    Press(main, "ToolButton3", "Button9");
  }
  // Does one pass as a user would: the skill and both boxes are set before the button is clicked,
  // since the click starts the work with what they hold then.
  void Pass(const char* button, int skill, const char* modifyBy, const char* maxValue) {
    Click(Skill(window, skill));
    SetWindowTextW(window.Control("txtMod"), Wide(modifyBy).c_str());
    SetWindowTextW(window.Control("txtMax"), Wide(maxValue).c_str());
    Click(window.Control(button));
  }
};

TEST(WinSkillWindow, IsAnOnTopToolWindowThatIsNotModal) {
  TMenyForm main;
  const TfrmSkillMod& window = main.SkillForm();
  EXPECT_EQ(TextOf(window.Handle()), "Skills Modification");
  const LONG_PTR ex = GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE);
  EXPECT_NE(ex & WS_EX_TOOLWINDOW, 0);
  EXPECT_NE(ex & WS_EX_TOPMOST, 0);
  const LONG_PTR style = GetWindowLongPtrW(window.Handle(), GWL_STYLE);
  EXPECT_NE(style & WS_SYSMENU, 0) << "its close box";
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_EQ(GetWindow(window.Handle(), GW_OWNER), main.Handle()) << "kept in front of the main window";
  RECT client;
  GetClientRect(window.Handle(), &client);
  const int dpi = DpiOf(window.Handle());
  EXPECT_EQ(client.right, Scaled(191, dpi));
  EXPECT_EQ(client.bottom, Scaled(260, dpi)) << "as designed, and a line for the roster it changes";
  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  EXPECT_EQ(frame.left, 423);
  EXPECT_EQ(frame.top, 272);
  EXPECT_FALSE(IsWindowVisible(window.Handle())) << "made at start, hidden";
}

TEST(WinSkillWindow, SkillsCarryTheirTagsOneBelowTheOther) {
  TMenyForm main;
  const TfrmSkillMod& window = main.SkillForm();
  HWND group = window.Control("GroupBox1");
  EXPECT_EQ(TextOf(group), "Skills");
  const Placed groupPlace = PlaceInClient(group, window.Handle());
  // Compared as one list, so a failure shows all four numbers together.
  EXPECT_EQ(std::vector({groupPlace.left, groupPlace.top, groupPlace.width, groupPlace.height}),
            std::vector({8, 0, 105, 233}));
  for (int tag = 1; tag <= 13; ++tag) {
    SCOPED_TRACE(tag);
    HWND radio = Skill(window, tag);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(TextOf(radio), kSkills[tag - 1]);
    // The control ids run on without a gap: tag 13 has the id of tag 1 plus 12.
    EXPECT_EQ(GetDlgCtrlID(radio) - GetDlgCtrlID(Skill(window, 1)), tag - 1);
    // With this style Windows itself clears the other buttons of the group, which works among
    // children of the same parent; the check of the parent below belongs to it.
    EXPECT_EQ(GetWindowLongW(radio, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
    EXPECT_EQ(GetParent(radio), group);
    const Placed place = PlaceInClient(radio, group);
    EXPECT_EQ(place.left, 8);
    // Measured from the group box, not the window: tag 1 is at 16 and tag 13 at 208, inside the
    // box's height of 233.
    EXPECT_EQ(place.top, 16 * tag);
  }
  EXPECT_EQ(window.SelectedSkill(), 3);
  Click(Skill(window, 9));
  EXPECT_EQ(window.SelectedSkill(), 9);
  EXPECT_EQ(SendMessageW(Skill(window, 3), BM_GETCHECK, 0, 0), BST_UNCHECKED) << "one at a time";
}

TEST(WinSkillWindow, ButtonsAndBoxesHaveTheirCaptionsPlacesAndDefaults) {
  TMenyForm main;
  const TfrmSkillMod& window = main.SkillForm();
  const struct {
    const char* name;
    const char* caption;
    int left, top;
    const char* tooltip;
  } buttons[] = {
      {"btnGo", "Mod Skill", 128, 8, ""},
      {"Button3", "Mod All", 128, 40, ""},
      {"Button2", "Fix", 128, 120, "Fixes all skills so that none are above the below number"},
      {"Button1", "Exit", 128, 208, ""},
  };
  for (const auto& expected : buttons) {
    SCOPED_TRACE(expected.name);
    HWND button = window.Control(expected.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextOf(button), expected.caption);
    const Placed place = PlaceInClient(button, window.Handle());
    EXPECT_EQ(std::vector({place.left, place.top, place.height}), std::vector({expected.left, expected.top, 25}));
    // As designed, or wider to the right where the caption needs it (WinCaptionsFit), inside
    // the window.
    EXPECT_GE(place.width, 49);
    // With the left edge at 128 this leaves a button at most 63 wide.
    EXPECT_LE(place.left + place.width, 191);
    EXPECT_EQ(FontOf(button).face, "Tahoma");
    wchar_t text[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tooltip control finds a tool by its window and id together, and the id here is the
    // button's handle. `text` starts out empty, so a button without a tooltip compares equal to
    // "".
    tool.hwnd = window.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = text;
    SendMessageW(window.Tooltip(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(Utf8(text), expected.tooltip);
  }
  const struct {
    const char* label;
    const char* labelText;
    int labelLeft, labelTop;
    const char* edit;
    const char* text;
    int editLeft, editTop;
  } boxes[] = {
      {"Label2", "Modify By", 128, 72, "txtMod", "-1", 136, 88},
      {"Label1", "Max Value", 128, 152, "txtMax", "95", 136, 176},
  };
  for (const auto& expected : boxes) {
    SCOPED_TRACE(expected.edit);
    EXPECT_EQ(TextOf(window.Control(expected.label)), expected.labelText);
    const Placed label = PlaceInClient(window.Control(expected.label), window.Handle());
    EXPECT_EQ(std::vector({label.left, label.top}), std::vector({expected.labelLeft, expected.labelTop}));
    HWND edit = window.Control(expected.edit);
    EXPECT_EQ(TextOf(edit), expected.text);
    const Placed place = PlaceInClient(edit, window.Handle());
    EXPECT_EQ(std::vector({place.left, place.top, place.width}),
              std::vector({expected.editLeft, expected.editTop, 33}));
  }
  // The state gives the boxes as text, just as typed, and not as numbers.
  const SkillWindow state = window.State();
  EXPECT_EQ(state.modifyBy, "-1");
  EXPECT_EQ(state.maxValue, "95");
}

TEST(WinSkillWindow, ComesBackOnStrengthEachTimeItIsShown) {
  TMenyForm main;
  ShowWindow(main.Handle(), SW_SHOW);
  TfrmSkillMod& window = main.SkillForm();
  window.Show();
  // A skill other than the starting one, so that a reset by the second Show would be noticed.
  Click(Skill(window, 2));
  EXPECT_EQ(window.SelectedSkill(), 2);
  window.Show();  // already shown: it stays as it is
  EXPECT_EQ(window.SelectedSkill(), 2);

  window.SetFileName("C:\\Liga\\league.drs");
  Click(window.Control("Button1"));  // Exit
  EXPECT_FALSE(IsWindowVisible(window.Handle()));
  window.Show();
  EXPECT_EQ(window.SelectedSkill(), 3);
  EXPECT_EQ(window.FileName(), "C:\\Liga\\league.drs") << "hidden, not forgotten";

  // Moved away from "Strength" again, so that the close box is tested for the reset as well as
  // Exit.
  Click(Skill(window, 12));
  SendMessageW(window.Handle(), WM_CLOSE, 0, 0);  // the title bar's close box
  // The default handling of WM_CLOSE would destroy the window; here it must outlive it, because
  // the same window is shown again.
  EXPECT_TRUE(IsWindow(window.Handle()));
  EXPECT_FALSE(IsWindowVisible(window.Handle()));
  window.Show();
  EXPECT_EQ(window.SelectedSkill(), 3);
  EXPECT_TRUE(IsWindowVisible(main.Handle()));
}

TEST(WinSkillWindow, ModifySkillsHandsTheChosenFileToTheWindow) {
  HookedDialogs dialogs;
  TMenyForm main({}, {}, &dialogs);
  ShowWindow(main.Handle(), SW_SHOW);
  TfrmSkillMod& window = main.SkillForm();
  // An empty answer stands for a cancelled dialog. It has to leave both the window hidden and the
  // file name unset.
  dialogs.files = {std::nullopt};
  Press(main, "ToolButton3", "Button9");
  EXPECT_FALSE(IsWindowVisible(window.Handle())) << "cancelled: not shown";
  EXPECT_EQ(window.FileName(), "");

  dialogs.files = {"C:\\Liga\\one.drs"};
  Press(main, "ToolButton3", "Button9");
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
  EXPECT_EQ(window.FileName(), "C:\\Liga\\one.drs");
  EXPECT_TRUE(IsWindowEnabled(main.Handle())) << "not modal";
  // Chosen to show that handing over a second file does not put the selection back on "Strength".
  Click(Skill(window, 2));

  dialogs.files = {"C:\\Liga\\two.drs"};
  Press(main, "ToolButton3", "Button9");
  EXPECT_EQ(window.FileName(), "C:\\Liga\\two.drs");
  EXPECT_EQ(window.SelectedSkill(), 2) << "already shown: it stays as it is, with the new file";
  // Three presses, three questions for a database, the cancelled one included.
  EXPECT_EQ(dialogs.fileTypes, (std::vector{FileType::Database, FileType::Database, FileType::Database}));
  EXPECT_TRUE(dialogs.asked.empty() && dialogs.messages.empty());
}

TEST(WinSkillWindow, PassesWorkOnTheRosterOfTheChosenFile) {
  qvr::test::ScratchFolder dir;
  TRosPlayer player = qvr::test::Player("Ola Berg");
  player.Scoring = 99;
  const std::string ros = dir / "league.ros";
  qvr::test::WriteRecords(ros, std::vector{player, qvr::test::EmptySlot()});
  const std::vector<char> start = qvr::test::ReadBytes(ros);
  Handed handed(dir / "league.drs");

  handed.Pass("btnGo", 8, "-1", "95");  // Mod Skill: Passing down by one
  std::vector<char> expected = start;
  expected[39] = static_cast<char>(expected[39] - 1);
  EXPECT_EQ(qvr::test::ReadBytes(ros), expected);

  handed.Pass("Button3", 5, "2", "95");  // Mod All: every skill up by two
  for (int skill = 1; skill <= 13; ++skill) expected[static_cast<size_t>(31 + skill)] += 2;
  EXPECT_EQ(qvr::test::ReadBytes(ros), expected);

  handed.Pass("Button2", 11, "-1", "95");  // Fix: Scoring cut to 95
  expected[42] = 95;
  EXPECT_EQ(qvr::test::ReadBytes(ros), expected);

  handed.Pass("Button2", 11, "-1", "-5");  // a refused maximum writes nothing
  EXPECT_EQ(qvr::test::ReadBytes(ros), expected);
  EXPECT_EQ(handed.dialogs.messages, Strings{"The maximum value cannot be below 0."});
  EXPECT_TRUE(handed.dialogs.errors.empty());
  EXPECT_TRUE(IsWindowEnabled(handed.window.Handle())) << "the window takes input again";
  // Each pass after the first was asked about as made again this season; the refused one not.
  EXPECT_EQ(handed.dialogs.madeAgain, 2);
}

// With the keyboard in the skill window, Ctrl+Z takes back its last pass; the window names the
// roster its passes change and opens beside the main window, covering none of it.
TEST(WinSkillWindow, CtrlZThereTakesBackItsLastPass) {
  qvr::test::ScratchFolder dir;
  const std::string ros = dir / "league.ros";
  qvr::test::WriteRecords(ros, std::vector{qvr::test::Player("Ola Berg"), qvr::test::EmptySlot()});
  const std::vector<char> start = qvr::test::ReadBytes(ros);
  Handed handed(dir / "league.drs");
  EXPECT_EQ(TextOf(handed.window.Control(kSkillRosterName)), "Changes league.ros");
  RECT main, skills, overlap;
  GetWindowRect(handed.main.Handle(), &main);
  GetWindowRect(handed.window.Handle(), &skills);
  EXPECT_FALSE(IntersectRect(&overlap, &main, &skills)) << "beside the main window";

  handed.Pass("btnGo", 8, "-1", "95");
  const std::vector<char> afterFirst = qvr::test::ReadBytes(ros);
  handed.Pass("Button3", 5, "2", "95");
  ASSERT_NE(qvr::test::ReadBytes(ros), afterFirst);
  handed.dialogs.answers = {Answer::Yes};
  SetFocus(handed.window.Control("Button3"));
  Key(handed.main, 'Z', /*control=*/true);
  ASSERT_EQ(handed.dialogs.asked.size(), 1u);
  EXPECT_TRUE(handed.dialogs.asked[0].starts_with("Undo|Take back change 2 (Modify Skills, Mod All: "))
      << handed.dialogs.asked[0];
  EXPECT_EQ(qvr::test::ReadBytes(ros), afterFirst);
  EXPECT_EQ(GetFocus(), handed.window.Control("Button3")) << "the keyboard stays in the skill window";

  // In an edit box with typing to take back, Ctrl+Z is the box's own; then it is the pass's.
  HWND box = handed.window.Control("txtMod");
  SetFocus(box);
  SendMessageW(box, EM_EMPTYUNDOBUFFER, 0, 0);
  handed.dialogs.answers = {Answer::Yes};
  Key(handed.main, 'Z', /*control=*/true);
  EXPECT_EQ(handed.dialogs.asked.size(), 2u);
  EXPECT_EQ(qvr::test::ReadBytes(ros), start);
}

// Mod All would go through thirteen skills; a single error in the list shows that it stops at the
// first failure instead of repeating the box.
TEST(WinSkillWindow, APassOnAMissingRosterShowsTheErrorBox) {
  qvr::test::ScratchFolder dir;
  Handed handed(dir / "league.drs");
  handed.Pass("Button3", 3, "1", "95");
  EXPECT_EQ(handed.dialogs.errors, Strings{"File not found."});  // the first pass ends Mod All
  // The failed pass must not leave a new, empty roster behind.
  EXPECT_TRUE(dir.Files().empty());
}

// Opened by "Modify Skills", the window takes the keyboard on the first control of its tab
// order; left for the main window and come back to, on the control it was left on; hidden and
// opened again, on the first one again.
TEST(WinSkillWindow, TheKeyboardStartsOnTheFirstControlOfItsTabOrder) {
  Handed handed("C:\\Liga\\league.drs");
  TfrmSkillMod& window = handed.window;
  Pump(&handed.main);
  ASSERT_TRUE(IsWindowVisible(window.Handle()));
  EXPECT_EQ(GetActiveWindow(), window.Handle());
  EXPECT_EQ(GetFocus(), window.Control("btnGo")) << "Mod Skill, the first of the tab order";

  // Not the first control, so that a return to it can be told from a fresh start on Mod Skill.
  SetFocus(window.Control("txtMax"));
  SetActiveWindow(handed.main.Handle());
  Pump(&handed.main);
  // Makes sure the focus really left the box; otherwise the check after coming back would pass
  // with nothing restored.
  EXPECT_NE(GetFocus(), window.Control("txtMax"));
  SetActiveWindow(window.Handle());
  Pump(&handed.main);
  EXPECT_EQ(GetFocus(), window.Control("txtMax")) << "back where it was left";

  // Hiding is what makes the difference: the box left last was txtMax, and reopening must not go
  // back to it.
  Click(window.Control("Button1"));  // Exit
  ASSERT_FALSE(IsWindowVisible(window.Handle()));
  handed.dialogs.files = {"C:\\Liga\\league.drs"};
  Press(handed.main, "ToolButton3", "Button9");
  Pump(&handed.main);
  EXPECT_EQ(GetFocus(), window.Control("btnGo")) << "opened again: the first control again";
}

}  // namespace
}  // namespace qvr::win::test
