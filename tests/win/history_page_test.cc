// The History page and Ctrl+Z in the Windows window, pressed as a person would: the hint line
// says what a button changed, whole, on the lines it needs, Ctrl+Z asks naming the change and
// takes it back, the page lists the league's changes newest first, Enter or a double click on
// one shows what it did in a read-only view that Escape closes, its Undo takes the chosen one
// back, its check box turns the journal off, and its box keeps the league it shows through a
// press that fails elsewhere and offers the leagues worked on at the next start.
#include <gtest/gtest.h>

#include <filesystem>

#include "sample/sample_league.h"
#include "win/resource_ids.h"
#include "window_cases.h"
#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

using qvr::test::ReadBytes;
using qvr::test::ScratchFolder;

// The text of a cell of the list: `column` 0 is the number, then time, state, command, files.
std::string Cell(HWND list, int row, int column) {
  std::vector<wchar_t> text(4096, L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return Utf8(text.data());
}

int Rows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int SelectedRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}


// A window on a sample league of two teams, in front, its dialogs scripted.
struct OnALeague {
  ScratchFolder dir;
  std::vector<char> original;
  HookedDialogs dialogs;
  std::unique_ptr<TMenyForm> window;

  explicit OnALeague(bool startedThere = true) {
    WriteSampleLeague(dir.path(), qvr::test::windows::kTeams, qvr::test::windows::kUnassigned, KeepNothing());
    original = ReadBytes(dir / "league.ros");
    window = std::make_unique<TMenyForm>(startedThere ? dir.path() : std::string(), std::string(), &dialogs);
    ShowWindow(window->Handle(), SW_SHOW);
    SetForegroundWindow(window->Handle());
    SetFocus(window->Handle());
  }
  std::string Hint() const { return TextOf(window->Control("Label1")); }
};

// What the read-only view showed, and how it was closed.
struct SeenView {
  std::string title, text;
  bool readOnly = false, multiline = false, sizable = false, fixedPitch = false;
  bool closedByFallback = false;
};

// Looks at the view that `open` opens and closes it with Escape, as a person would; a view that
// Escape leaves open is closed after two seconds, and that is said.
SeenView ViewOpenedBy(const std::function<void()>& open) {
  static SeenView* seen = nullptr;
  static UINT_PTR fallback = 0;
  SeenView view;
  seen = &view;
  WhenOpen([](HWND box) {
    HWND text = GetDlgItem(box, QVR_IDC_VIEW_TEXT);
    seen->title = TextOf(box);
    seen->text = TextOf(text);
    const LONG style = GetWindowLongW(text, GWL_STYLE);
    seen->readOnly = (style & ES_READONLY) != 0;
    seen->multiline = (style & ES_MULTILINE) != 0;
    seen->sizable = (GetWindowLongW(box, GWL_STYLE) & WS_THICKFRAME) != 0;
    HDC dc = GetDC(text);
    const auto old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    seen->fixedPitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;  // the bit says "variable"
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001));
    fallback = SetTimer(nullptr, 0, 2000, [](HWND, UINT, UINT_PTR timer, DWORD) {
      KillTimer(nullptr, timer);
      fallback = 0;
      HWND left = nullptr;
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND w, LPARAM found) {
            if (IsWindowVisible(w) && GetDlgItem(w, QVR_IDC_VIEW_TEXT) != nullptr) *reinterpret_cast<HWND*>(found) = w;
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&left));
      if (left == nullptr) return;
      if (seen != nullptr) seen->closedByFallback = true;
      PressIn(left, IDCANCEL);
    });
  });
  open();
  Pump();
  // Not left to close a view of a later test.
  if (fallback != 0) KillTimer(nullptr, fallback);
  fallback = 0;
  seen = nullptr;
  return view;
}

TEST(WinHistoryPage, AButtonSaysWhatItChangedAndCtrlZTakesItBack) {
  OnALeague on;
  TMenyForm& window = *on.window;
  on.dialogs.files = {on.dir / "league.ros"};
  Press(window, "ToolButton2", "Button10");  // 0-hits
  const std::string hint = on.Hint();
  EXPECT_TRUE(hint.starts_with("league.ros: ")) << hint;
  EXPECT_TRUE(hint.ends_with(" -- Ctrl+Z takes it back")) << hint;
  EXPECT_NE(ReadBytes(on.dir / "league.ros"), on.original);
  // Longer than one line: whole on two, the last where a one-line hint stands, no tooltip.
  HWND line = window.Control("Label1");
  RECT inside;
  GetClientRect(line, &inside);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0));
  EXPECT_GT(TextExtent(line, font, Wide(hint)).cx, inside.right) << "a hint that one line cannot hold";
  HDC dc = GetDC(line);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT needed{0, 0, inside.right, 0};
  const std::wstring wide = Wide(hint);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
  SelectObject(dc, old);
  ReleaseDC(line, dc);
  EXPECT_GE(inside.bottom, needed.bottom) << "every line of it shown";
  EXPECT_EQ(PlaceInClient(line, window.Handle()).top + PlaceInClient(line, window.Handle()).height,
            qvr::test::windows::kHintPlace.top + qvr::test::windows::kHintPlace.height);
  EXPECT_EQ(GetWindowLongW(line, GWL_STYLE) & SS_ELLIPSISMASK, 0) << "nothing cut";
  EXPECT_EQ(TipOf(window.Tooltip(), line), "");

  on.dialogs.answers = {Answer::Yes};
  SetFocus(window.Control("Button10"));
  Key(window, 'Z', /*control=*/true);
  ASSERT_EQ(on.dialogs.asked.size(), 1u);
  EXPECT_TRUE(on.dialogs.asked[0].starts_with("Undo|Take back change 1 (0-hits: ")) << on.dialogs.asked[0];
  EXPECT_EQ(ReadBytes(on.dir / "league.ros"), on.original);
  EXPECT_TRUE(on.Hint().starts_with("Taken back: ")) << on.Hint();
  EXPECT_EQ(GetFocus(), window.Control("Button10")) << "the keyboard stays where it was";
}

TEST(WinHistoryPage, ListsTheChangesNewestFirstShowsWhatOneDidAndUndoesThem) {
  OnALeague on;
  TMenyForm& window = *on.window;
  HWND list = window.HistoryList();
  Key(window, '5', /*control=*/true);
  ASSERT_EQ(window.CurrentPage(), Page::History);
  EXPECT_EQ(TextOf(window.Control(kHistoryFolderName)), LeagueChoiceText(on.dir.path()));
  ASSERT_EQ(Rows(list), 1);
  EXPECT_EQ(Cell(list, 0, 0), kNoChangesText);
  EXPECT_EQ(SelectedRow(list), -1) << "the row that says so is no change to choose";

  on.dialogs.files = {on.dir / "league.ros", on.dir / "league.ros"};
  on.dialogs.answers = {Answer::Yes, Answer::Cancel};
  Press(window, "ToolButton2", "Button10");
  Press(window, "ToolButton2", "Button17");  // Contract & Age: ages up, contracts left alone
  Key(window, '5', /*control=*/true);
  ASSERT_EQ(Rows(list), 2);
  EXPECT_EQ(Cell(list, 0, 0), "2");  // newest first
  EXPECT_EQ(Cell(list, 0, kTimeColumn).size(), std::string("2027-01-02 10:20:30").size()) << Cell(list, 0, 1);
  EXPECT_EQ(Cell(list, 0, kChangeColumn), "Contract & Age: league.ros") << "the league shown above is not said again";
  EXPECT_EQ(Cell(list, 0, kStateColumn), "");
  EXPECT_TRUE(Cell(list, 0, kFilesColumn).starts_with("league.ros: ")) << Cell(list, 0, 4);
  EXPECT_EQ(Cell(list, 1, 0), "1");
  EXPECT_TRUE(Cell(list, 1, kChangeColumn).starts_with("0-hits: ")) << Cell(list, 1, 2);
  EXPECT_EQ(SelectedRow(list), 0);
  EXPECT_EQ(window.controller().ChosenChange(), 2);
  // A row's tooltip is its command in full and what it did to its files, whatever the columns
  // show of them.
  wchar_t tip[1024] = {};
  NMLVGETINFOTIPW info{};
  info.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), LVN_GETINFOTIPW};
  info.pszText = tip;
  info.cchTextMax = static_cast<int>(std::size(tip));
  info.iItem = 1;
  SendMessageW(window.Handle(), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(Utf8(tip), "0-hits: " + on.dir / "league.ros" + "\n" + Cell(list, 1, kFilesColumn));

  // The older change, chosen with the keyboard; Enter shows its records.
  SetFocus(list);
  Key(window, VK_DOWN);
  EXPECT_EQ(window.controller().ChosenChange(), 1);
  const SeenView view = ViewOpenedBy([&] { Key(window, VK_RETURN); });
  EXPECT_EQ(view.title, "What changed: change 1");
  EXPECT_NE(view.text.find(" (Hits "), std::string::npos) << "one line a player: " << view.text;
  EXPECT_NE(view.text.find("\r\n"), std::string::npos) << "its lines break in the edit box";
  EXPECT_TRUE(view.readOnly && view.multiline && view.sizable && view.fixedPitch);
  EXPECT_FALSE(view.closedByFallback) << "Escape closes the view";

  // A double click on the newest change shows its records too.
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2);
  const SeenView clicked = ViewOpenedBy([&] {
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
  });
  EXPECT_EQ(clicked.title, "What changed: change 2");
  EXPECT_NE(clicked.text.find("Age"), std::string::npos) << clicked.text;

  // Undo takes back the change chosen, the newest, then the one before.
  SetFocus(list);
  Key(window, VK_UP);
  on.dialogs.answers = {Answer::Yes, Answer::Yes};
  Press(window, "ToolButton5", "btnUndo");
  Press(window, "ToolButton5", "btnUndo");
  EXPECT_EQ(ReadBytes(on.dir / "league.ros"), on.original);
  ASSERT_EQ(Rows(list), 4);
  EXPECT_TRUE(Cell(list, 0, kChangeColumn).starts_with("undo of 1")) << Cell(list, 0, 2);
  EXPECT_EQ(Cell(list, 3, kStateColumn), "taken back by 4");
  EXPECT_EQ(SelectedRow(list), 0) << "the newest change is chosen once there is one";
}

// The list's columns as wide as their texts, the Change column begun inside the list and the
// last out to its right edge; a row picked is said whole on the hint line, and Undo's own word
// stays there when the list is filled again.
TEST(WinHistoryPage, EachColumnIsWholeAndAPickedChangeIsSaidOnTheHintLine) {
  OnALeague on;
  TMenyForm& window = *on.window;
  HWND list = window.HistoryList();
  RECT inside;
  GetClientRect(list, &inside);
  const auto widthOf = [list](int column) {
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  };
  const auto allWidths = [&] {
    int sum = 0;
    for (int column = 0; column < static_cast<int>(std::size(kHistoryColumns)); ++column) sum += widthOf(column);
    return sum;
  };
  // The list says it holds no change yet, whole, and its columns reach its right edge.
  ASSERT_EQ(Rows(list), 1);
  EXPECT_GE(widthOf(0), [&] {
    const std::wstring said = Wide(kNoChangesText);
    return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(said.c_str())));
  }());
  EXPECT_GE(allWidths(), inside.right);

  on.dialogs.files = {on.dir / "league.ros", on.dir / "league.ros"};
  on.dialogs.answers = {Answer::No, Answer::Yes};
  Press(window, "ToolButton2", "Button10");  // 0-hits
  Press(window, "ToolButton2", "Button5");   // Holdouts
  Key(window, '5', /*control=*/true);
  ASSERT_EQ(Rows(list), 2);
  const auto textWidth = [list](const std::string& text) {
    const std::wstring wide = Wide(text);
    return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
  };
  int left = 0, changeLeft = 0;
  for (int column = 0; column < static_cast<int>(std::size(kHistoryColumns)); ++column) {
    for (int row = 0; row < Rows(list); ++row)
      EXPECT_LT(textWidth(Cell(list, row, column)), widthOf(column)) << Cell(list, row, column);
    if (column == kChangeColumn) changeLeft = left;
    left += widthOf(column);
  }
  EXPECT_LE(changeLeft + textWidth("Holdouts"), inside.right) << "the Change column begins in view";
  EXPECT_GE(allWidths(), inside.right) << "the last column reaches the list's right edge";

  // Filled again after a press: the hint line keeps what the press said.
  EXPECT_TRUE(on.Hint().ends_with(" -- Ctrl+Z takes it back")) << on.Hint();
  SetFocus(list);
  Key(window, VK_DOWN);
  EXPECT_EQ(on.Hint(), "Change 1: 0-hits: league.ros -- " + Cell(list, 1, kFilesColumn));
  Key(window, VK_UP);
  EXPECT_TRUE(on.Hint().starts_with("Change 2: Holdouts: league.ros -- league.ros: ")) << on.Hint();
  on.dialogs.answers = {Answer::Yes};
  Press(window, "ToolButton5", "btnUndo");
  EXPECT_TRUE(on.Hint().starts_with("Taken back: ")) << on.Hint();
  EXPECT_EQ(Cell(list, 1, kStateColumn), "taken back by 3");
}

TEST(WinHistoryPage, TheCheckBoxTurnsTheJournalOffAndOnAgain) {
  OnALeague on;
  TMenyForm& window = *on.window;
  HWND keep = window.Control(kKeepJournal.name);
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(GetWindowLongW(keep, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_EQ(SendMessageW(keep, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(window.controller().KeepsJournal());
  ClickTool(window, "ToolButton5");
  Click(keep);
  EXPECT_EQ(SendMessageW(keep, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(window.controller().KeepsJournal());

  on.dialogs.files = {on.dir / "league.ros"};
  Press(window, "ToolButton2", "Button10");
  EXPECT_TRUE(on.Hint().starts_with("league.ros: ")) << "the change is said";
  EXPECT_EQ(on.Hint().find("Ctrl+Z"), std::string::npos) << "but cannot be taken back";
  EXPECT_EQ(Cell(window.HistoryList(), 0, 0), kNoChangesText);

  // Space on the check box, as on any button, turns it on again.
  ClickTool(window, "ToolButton5");
  SetFocus(keep);
  Key(window, VK_SPACE);
  EXPECT_TRUE(window.controller().KeepsJournal());
}

// The window's settings, where it keeps the leagues it worked on: none, as on a new computer.
void ForgetLeagues() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QVRStuff"); }

// A press that fails on a database in another folder leaves the page, and Ctrl+Z, on the
// league they showed; a window started with no file offers the leagues worked on, the last
// one shown.
TEST(WinHistoryPage, KeepsItsLeagueThroughAFailureElsewhereAndOffersTheLeaguesWorkedOn) {
  ForgetLeagues();
  ScratchFolder drsOnly;
  WriteSampleLeague(drsOnly.path(), qvr::test::windows::kTeams, qvr::test::windows::kUnassigned, KeepNothing());
  std::filesystem::remove(drsOnly / "league.ros");
  std::filesystem::remove(drsOnly / "league.tms");
  std::string league;
  {
    OnALeague on;
    league = on.dir.path();
    TMenyForm& window = *on.window;
    on.dialogs.files = {on.dir / "league.ros", drsOnly / "league.drs"};
    Press(window, "ToolButton2", "Button10");  // 0-hits here
    Press(window, "ToolButton2", "Button10");  // and on the database there, with no roster beside it
    EXPECT_EQ(on.dialogs.errors, std::vector<std::string>{"File not found."});
    Key(window, '5', /*control=*/true);
    EXPECT_EQ(window.controller().HistoryFolder(), league);
    EXPECT_EQ(TextOf(window.Control(kHistoryFolderName)), LeagueChoiceText(league));
    ASSERT_EQ(Rows(window.HistoryList()), 1);
    on.dialogs.answers = {Answer::Yes};
    Key(window, 'Z', /*control=*/true);
    ASSERT_FALSE(on.dialogs.asked.empty());
    EXPECT_TRUE(on.dialogs.asked.back().starts_with("Undo|Take back change 1 (0-hits: ")) << on.dialogs.asked.back();
    EXPECT_EQ(ReadBytes(on.dir / "league.ros"), on.original);

    on.dialogs.files = {drsOnly / "league.drs"};
    on.dialogs.answers = {Answer::No};
    Press(window, "ToolButton3", "Button4");  // Re Rate DRS works there: the page moves
    EXPECT_EQ(window.controller().HistoryFolder(), drsOnly.path());
    EXPECT_EQ(SendMessageW(window.Control(kHistoryFolderName), CB_GETCOUNT, 0, 0), 2);
    on.window.reset();
    // Started with no file: the leagues worked on, the last one shown.
    HookedDialogs dialogs;
    TMenyForm again(std::string(), std::string(), &dialogs);
    ShowWindow(again.Handle(), SW_SHOW);
    HWND box = again.Control(kHistoryFolderName);
    EXPECT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(again.controller().HistoryFolder(), drsOnly.path());
    EXPECT_TRUE(Cell(again.HistoryList(), 0, kChangeColumn).starts_with("Re Rate DRS: league.drs"));
    // The other one chosen in the box shows its changes.
    SendMessageW(box, CB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(again.controller().HistoryFolder(), league);
    EXPECT_EQ(Rows(again.HistoryList()), 2);
  }
  ForgetLeagues();
}

}  // namespace
}  // namespace qvr::win::test
