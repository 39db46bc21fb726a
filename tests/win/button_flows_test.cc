// The page buttons run their flows through the Windows window: the flow table that the Qt
// window passes too, and a press while a button runs is not taken.
#include <gtest/gtest.h>

#include "sample/sample_league.h"
#include "window_cases.h"
#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

using qvr::test::ScratchFolder;
using qvr::test::windows::FlowCase;
using qvr::test::windows::kFlowCases;

class WinButtonFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(WinButtonFlow, RunsThroughTheWindow) {
  const FlowCase& c = GetParam();
  ScratchFolder dir;
  WriteSampleLeague(dir.path(), qvr::test::windows::kTeams, qvr::test::windows::kUnassigned, KeepNothing());
  if (c.removed != nullptr) std::remove((dir / c.removed).c_str());
  const auto before = qvr::test::windows::Snapshot(dir);
  HookedDialogs dialogs;
  qvr::test::windows::Script(c, dir, dialogs);
  TMenyForm window({}, {}, &dialogs);
  ShowWindow(window.Handle(), SW_SHOW);

  Press(window, c.tool, c.button);

  EXPECT_EQ(qvr::test::windows::FlowMismatch(c, dir, dialogs, before, window.session().currentFolder), "");
  EXPECT_TRUE(IsWindowEnabled(window.Handle())) << "the window takes input again";
  EXPECT_FALSE(window.Running());
}

std::string CaseName(const ::testing::TestParamInfo<FlowCase>& flow) {
  std::string name;
  for (const char c : std::string(flow.param.label)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + std::to_string(flow.index);
}

INSTANTIATE_TEST_SUITE_P(Table, WinButtonFlow, ::testing::ValuesIn(kFlowCases), CaseName);

TEST(WinButtonFlows, APressWhileAButtonRunsIsNotTaken) {
  ScratchFolder dir;
  WriteSampleLeague(dir.path(), qvr::test::windows::kTeams, qvr::test::windows::kUnassigned, KeepNothing());
  HookedDialogs dialogs;
  dialogs.files = {dir / "league.ros"};
  TMenyForm window({}, {}, &dialogs);
  ShowWindow(window.Handle(), SW_SHOW);
  HWND zeroHits = window.Control("Button10");
  HWND contractAge = window.Control("Button17");
  ClickTool(window, "ToolButton2");
  int presses = 0;
  bool enabledMeanwhile = true;
  dialogs.atChooseFile = [&] {
    if (presses++ > 0) return;
    enabledMeanwhile = IsWindowEnabled(window.Handle()) || IsWindowEnabled(window.SkillForm().Handle());
    // A click delivered now, one that waits in the queue until the work ends, a page switch,
    // a key, and a press from the program itself.
    Click(zeroHits);
    RECT r;
    GetClientRect(contractAge, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(contractAge, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(contractAge, WM_LBUTTONUP, 0, at);
    PostMessageW(contractAge, WM_KEYDOWN, VK_SPACE, 1);
    PostMessageW(contractAge, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));
    ClickTool(window, "ToolButton4");
    SendMessageW(contractAge, BM_CLICK, 0, 0);
  };
  Click(zeroHits);
  Pump(&window);
  EXPECT_FALSE(enabledMeanwhile) << "both windows take no input while the work runs";
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(dialogs.fileTypes.size(), size_t{1});
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(window.CurrentPage(), Page::Roster);

  // Once the work has ended the window takes presses again.
  dialogs.files = {std::nullopt};
  Click(contractAge);
  EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace qvr::win::test
