// The Windows window without a mouse: Tab goes through a page's controls (the History page's
// list and check box, the Season page's list, then the buttons row by row), Enter and Space
// press the focused button, Ctrl+1 to Ctrl+6 show the pages, and the skill window's Tab goes in
// its designed order.
#include <gtest/gtest.h>

#include "window_cases.h"
#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

using qvr::test::windows::ExpectedPage;
using qvr::test::windows::kPages;

// The names of the controls the focus goes to, starting where it is, `count` presses of Tab.
std::vector<std::string> Tabbing(TMenyForm& window, size_t count, std::function<std::string(HWND)> name) {
  std::vector<std::string> order;
  for (size_t i = 0; i < count; ++i) {
    order.push_back(name(GetFocus()));
    Key(window, VK_TAB);
  }
  return order;
}

// The name among `names` of the control, or its text.
std::string NameIn(const TMenyForm& window, HWND control, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (window.Control(name) == control) return name;
  return "(" + TextOf(control) + ")";
}

TEST(WinKeyboard, CtrlAndADigitShowEachPage) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  SetForegroundWindow(window.Handle());
  SetFocus(window.Handle());
  for (const ExpectedPage& from : kPages) {
    for (const ExpectedPage& to : kPages) {
      Key(window, static_cast<WORD>(from.key), /*control=*/true);
      Key(window, static_cast<WORD>(to.key), /*control=*/true);
      EXPECT_EQ(window.CurrentPage(), to.id) << "Ctrl+" << to.key << " after Ctrl+" << from.key;
      // The keyboard is on the shown page, never left behind on a hidden one.
      EXPECT_TRUE(GetFocus() == window.Handle() || IsWindowVisible(GetFocus()));
    }
  }
  const Page shown = window.CurrentPage();
  Key(window, '1');  // without Ctrl, a digit is nothing
  EXPECT_EQ(window.CurrentPage(), shown);
}

TEST(WinKeyboard, TabGoesThroughEachPagesControlsInTheirOrder) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  SetForegroundWindow(window.Handle());
  for (const ExpectedPage& page : kPages) {
    SCOPED_TRACE(page.page);
    Key(window, static_cast<WORD>(page.key), true);
    const std::vector<std::string> order = qvr::test::windows::TabOrder(page.page);
    SetFocus(window.Control(order.front().c_str()));
    std::vector<std::string> twice = order;
    twice.insert(twice.end(), order.begin(), order.end());
    EXPECT_EQ(Tabbing(window, twice.size(), [&](HWND c) { return NameIn(window, c, order); }), twice)
        << "and round again to the first";
  }
}

TEST(WinKeyboard, EnterAndSpacePressTheFocusedButton) {
  HookedDialogs dialogs;
  TMenyForm window({}, {}, &dialogs);
  ShowWindow(window.Handle(), SW_SHOW);
  SetForegroundWindow(window.Handle());
  Key(window, '2', true);
  SetFocus(window.Control("Button10"));
  dialogs.files = {std::nullopt, std::nullopt};
  Key(window, VK_RETURN);
  EXPECT_EQ(dialogs.fileTypes.size(), size_t{1}) << "Enter pressed 0-hits";
  Key(window, VK_TAB);
  EXPECT_EQ(GetFocus(), window.Control("Button20"));
  Key(window, VK_SPACE);
  EXPECT_EQ(dialogs.fileTypes.size(), size_t{2}) << "Space pressed Development";
  EXPECT_EQ(GetFocus(), window.Control("Button20")) << "the keyboard stays on the button pressed";

  Key(window, '4', true);
  SetFocus(window.Control("Button16"));
  Key(window, VK_RETURN);
  EXPECT_EQ(window.Handle(), nullptr) << "Enter on Exit ends the window";
}

TEST(WinKeyboard, SkillWindowTabsInItsDesignedOrder) {
  TMenyForm window;
  TfrmSkillMod& skills = window.SkillForm();
  skills.Show();
  SetForegroundWindow(skills.Handle());
  SetFocus(skills.Control("btnGo"));
  std::vector<std::string> order;
  for (int i = 0; i < 8; ++i) {
    HWND focus = GetFocus();
    std::string name = "(" + TextOf(focus) + ")";
    for (const char* control : {"btnGo", "Button1", "Button2", "txtMax", "Button3", "txtMod", "RadioButton3"})
      if (skills.Control(control) == focus) name = control;
    order.push_back(name);
    PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(focus, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001));
    Pump(&window);
  }
  // Into the skills on the checked one, Strength.
  EXPECT_EQ(order, (std::vector<std::string>{"btnGo", "Button1", "RadioButton3", "Button2", "txtMax", "Button3",
                                             "txtMod", "btnGo"}));
}

}  // namespace
}  // namespace qvr::win::test
