// The Windows main window as it opens: size and frame, the tool bar, the six pages and every
// push button's caption, place, font and tooltip, page switching, the hint line, the progress
// bar and Exit.
#include <gtest/gtest.h>

#include "win/main_window.h"
#include "window_cases.h"
#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

using qvr::test::windows::ExpectedButton;
using qvr::test::windows::ExpectedPage;
using qvr::test::windows::kButtons;
using qvr::test::windows::kPages;

// A window counts as visible to Windows only when its parents are visible too, so the main window
// must be shown before this is called, or the list comes back empty. Names come in the order of
// kPages.
std::vector<std::string> VisiblePages(const TMenyForm& window) {
  std::vector<std::string> shown;
  for (const ExpectedPage& page : kPages)
    if (IsWindowVisible(window.Control(page.page))) shown.push_back(page.page);
  return shown;
}

// Exact in all four numbers, with no tolerance. The tests wrap it in EXPECT_TRUE, so a failure
// says that the places differ but not by how much.
bool operator==(const Placed& a, const qvr::test::windows::Rect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// The tooltip that shows for `control`, or "" for none.
std::string TooltipOf(HWND tooltip, HWND control) {
  wchar_t text[1024] = {};
  // The tooltip control finds a tool by the pair of owner window and id. Here that is the
  // control's parent and the control's own handle, so a tip registered under another owner would
  // read as none.
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return "";
  // The query above fills the structure in, so the pointer is set again to make sure the text
  // lands in this buffer.
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return Utf8(text);
}

TEST(WinMainWindow, OpensOnTheAboutPageWithTheBarHidden) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  EXPECT_EQ(TextOf(window.Handle()), "QVRStuff");
  RECT client;
  GetClientRect(window.Handle(), &client);
  // Client sizes are read raw from Windows, so the designed size has to be scaled to the window's
  // resolution before the two can be compared.
  const int dpi = DpiOf(window.Handle());
  EXPECT_EQ(client.right, Scaled(qvr::test::windows::kClientWidth, dpi));
  EXPECT_EQ(client.bottom, Scaled(qvr::test::windows::kClientHeight, dpi));
  const LONG style = GetWindowLongW(window.Handle(), GWL_STYLE);
  // The three bits are masked together, so a zero result means that none of them is set.
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << "fixed size, no minimise or maximise";
  EXPECT_NE(style & WS_SYSMENU, 0) << "a close box";
  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  // Screen coordinates of the outer frame, border and title bar included, unlike the client
  // rectangle measured above.
  EXPECT_EQ(frame.left, 367);
  EXPECT_EQ(frame.top, 311);
  // A stock object has one handle, so comparing handles is enough. A brush created separately
  // would fail here even if it were just as white.
  EXPECT_EQ(GetClassLongPtrW(window.Handle(), GCLP_HBRBACKGROUND),
            reinterpret_cast<LONG_PTR>(GetStockObject(WHITE_BRUSH)));
  EXPECT_NE(GetClassLongPtrW(window.Handle(), GCLP_HICON), 0) << "the program's icon";
  EXPECT_EQ(VisiblePages(window), std::vector<std::string>{"grpAbout"});
  EXPECT_EQ(window.CurrentPage(), Page::About);
  EXPECT_FALSE(IsWindowVisible(window.ProgressBar()));
  EXPECT_TRUE(PlaceInClient(window.ProgressBar(), window.Handle()) == qvr::test::windows::kProgressPlace);
  PBRANGE range{};
  SendMessageW(window.ProgressBar(), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 0);
  EXPECT_EQ(range.iHigh, 100);
  EXPECT_FALSE(IsWindowVisible(window.SkillForm().Handle()));

  HWND version = window.Control("lblVersionText");
  HWND number = window.Control("lblVersion");
  EXPECT_EQ(TextOf(version), "QVRStuff version");
  EXPECT_EQ(TextOf(number), "1.31");
  EXPECT_TRUE(IsWindowVisible(number));
  EXPECT_TRUE(FontOf(number).bold);
  EXPECT_EQ(TextColourOf(number), RGB(128, 0, 0));
  EXPECT_EQ(PlaceInClient(number, window.Handle()).top, 8 + 24);
  const Placed versionPlace = PlaceInClient(version, window.Handle());
  // The last column a label covers is left + width - 1: one at 10 that is 100 wide ends at 109.
  // The number may therefore begin at 110, touching the label, but may not overlap it.
  EXPECT_GT(PlaceInClient(number, window.Handle()).left, versionPlace.left + versionPlace.width - 1)
      << "follows it on the same line";
  EXPECT_EQ(TextOf(window.Control("lblReadme")), "Please read the readme.txt for help");

  HWND hint = window.Control("Label1");
  EXPECT_EQ(TextOf(hint), "Hold mouse over button for an explanation of what it does.");
  // As tall as its text, at the foot of its room, which a longer hint fills upwards.
  const Placed hintPlace = PlaceInClient(hint, window.Handle());
  const auto& room = qvr::test::windows::kHintPlace;
  EXPECT_EQ(hintPlace.left, room.left);
  EXPECT_EQ(hintPlace.width, room.width);
  // The bottom edges are compared, not the tops, because the label's height follows its text while
  // its foot stays put.
  EXPECT_EQ(hintPlace.top + hintPlace.height, room.top + room.height);
  EXPECT_LT(hintPlace.height, room.height / 2) << "one line";
  EXPECT_NE(GetWindowLongW(hint, GWL_STYLE) & SS_CENTER, 0);
  EXPECT_EQ(GetWindowLongW(hint, GWL_STYLE) & SS_ELLIPSISMASK, 0) << "a long hint is never cut";
  EXPECT_EQ(TooltipOf(window.Tooltip(), hint), "") << "a hint that fits has no tooltip";
  EXPECT_EQ(TextColourOf(hint), RGB(128, 0, 0));
}

TEST(WinMainWindow, PagesAreBoldNavyGroupBoxesAtOnePlace) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  for (const ExpectedPage& expected : kPages) {
    SCOPED_TRACE(expected.page);
    HWND page = window.Control(expected.page);
    ASSERT_NE(page, nullptr);
    // Each page is brought up before it is measured, so its place, font and colour are those of a
    // page on show.
    ClickTool(window, expected.tool);
    EXPECT_EQ(TextOf(page), expected.caption);
    // Button types are values sharing the low bits of the style, not separate flags, so they are
    // masked out and compared whole. Testing for a single bit could match another type.
    EXPECT_EQ(GetWindowLongW(page, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_TRUE(PlaceInClient(page, window.Handle()) == qvr::test::windows::kPagePlace);
    EXPECT_TRUE(FontOf(page).bold);
    EXPECT_EQ(TextColourOf(page), RGB(0, 0, 128));
  }
}

TEST(WinMainWindow, ToolBarHasTheFiveCaptionedPictureButtons) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  HWND bar = window.ToolBar();
  EXPECT_EQ(PlaceInClient(bar, window.Handle()).left, 0);
  // Compared unscaled, while the item rectangles below come straight from the tool bar and go
  // through Scaled.
  EXPECT_EQ(PlaceInClient(bar, window.Handle()).width, 53);
  EXPECT_NE(GetWindowLongW(bar, GWL_STYLE) & TBSTYLE_FLAT, 0);
  ASSERT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), static_cast<LRESULT>(std::size(kPages)));
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), static_cast<int>(std::size(kPages)));
  int width = 0, height = 0;
  ImageList_GetIconSize(images, &width, &height);
  const int dpi = DpiOf(window.Handle());
  EXPECT_EQ(width, Scaled(32, dpi));
  EXPECT_EQ(height, Scaled(32, dpi));
  int lastTop = -1;
  for (const ExpectedPage& expected : kPages) {
    SCOPED_TRACE(expected.tool);
    // The page's enum value serves as the button's position in the bar and as its picture's index.
    // Reordering the pages means reordering the buttons and the image list with them.
    const int index = static_cast<int>(expected.id);
    TBBUTTON button{};
    SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.iBitmap, index);
    wchar_t caption[64] = {};
    // The caption is asked for by command id, whereas the button and its rectangle are asked for
    // by position. This message takes no buffer size, so the array must be long enough for the
    // longest caption.
    SendMessageW(bar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button.idCommand), reinterpret_cast<LPARAM>(caption));
    EXPECT_EQ(Utf8(caption), expected.toolCaption);
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.right - r.left, Scaled(51, dpi));
    EXPECT_EQ(r.bottom - r.top, Scaled(52, dpi));
    // lastTop starts at -1 so that a first button at the very top, 0, still passes. After that
    // each button must begin lower than the one before.
    EXPECT_GT(r.top, lastTop) << "one per row";
    lastTop = r.top;
    // The tooltip names the keys that show the page.
    wchar_t tip[80] = {};
    // The notification the bar would send on hovering is built by hand and sent to the main
    // window, so no mouse is needed. The window's handler writes the text into tip, and iItem
    // carries the command id, not the position.
    NMTBGETINFOTIPW info{};
    info.hdr.hwndFrom = bar;
    info.hdr.code = TBN_GETINFOTIPW;
    info.pszText = tip;
    info.cchTextMax = static_cast<int>(std::size(tip));
    info.iItem = button.idCommand;
    SendMessageW(window.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(Utf8(tip), expected.toolTip);
  }
}

TEST(WinMainWindow, EveryPushButtonHasItsCaptionPlaceFontAndHint) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  for (const ExpectedButton& expected : kButtons) {
    SCOPED_TRACE(expected.name);
    HWND button = window.Control(expected.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetParent(button), window.Control(expected.page));
    // "&&" shows one "&", as a push button's text does on Windows.
    EXPECT_EQ(TextOf(button), expected.caption);
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    // The tool's name is made from the page's number: a page with value 1 gives '1' + 1 = '2',
    // hence ToolButton2. This works for single digits only, and FindButton must know the name,
    // since its result is dereferenced.
    ClickTool(window, (std::string("ToolButton") + char('1' + static_cast<int>(FindButton(expected.name)->page))).c_str());
    EXPECT_TRUE(PlaceInClient(button, window.Handle()) == expected.place);
    const FontSeen font = FontOf(button);
    EXPECT_EQ(font.face, "Tahoma");
    EXPECT_EQ(font.points, 8);
    EXPECT_FALSE(font.bold);
    EXPECT_TRUE(IsWindowEnabled(button));
    // A button whose hint is marked as not shown must have no tooltip text at all.
    EXPECT_EQ(TooltipOf(window.Tooltip(), button), expected.hintShown ? expected.hint : "");
  }
  // Besides the buttons' tips, the hint line's and the History page's folder line's, for a text
  // they cut, and the Season page's line, which it holds whole.
  EXPECT_EQ(SendMessageW(window.Tooltip(), TTM_GETTOOLCOUNT, 0, 0),
            std::count_if(std::begin(kButtons), std::end(kButtons), [](const auto& b) { return b.hintShown; }) + 3);
}

// The History page: the folder line above the list, the list of changes as a report view with
// one choice at a time, the journal's check box, checked, and the buttons in a row below.
TEST(WinMainWindow, TheHistoryPageHasItsLineListAndCheckBoxInPlace) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  ClickTool(window, "ToolButton5");
  HWND page = window.Control("grpHistory");
  // Places on the History page are given from the page's corner, while PlaceInClient measures from
  // the window's. A control 10 from the page's left is expected at kPagePlace.left + 10.
  const auto inClient = [](const Place& p) {
    return qvr::test::windows::Rect{qvr::test::windows::kPagePlace.left + p.left,
                                    qvr::test::windows::kPagePlace.top + p.top, p.width, p.height};
  };
  HWND list = window.HistoryList();
  EXPECT_EQ(list, window.Control(kHistoryListName));
  EXPECT_EQ(GetParent(list), page);
  EXPECT_TRUE(PlaceInClient(list, window.Handle()) == qvr::test::windows::kHistoryListPlace);
  const LONG style = GetWindowLongW(list, GWL_STYLE);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_NE(style & LVS_SINGLESEL, 0);
  EXPECT_NE(style & WS_TABSTOP, 0);
  // Extended list view styles are kept by the control itself and read with its own message; they
  // are not among the window style bits read above.
  EXPECT_NE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT, 0) << "a row is chosen whole";
  EXPECT_TRUE(IsWindowVisible(list));

  // The box that chooses the league, and the folder button beside it.
  HWND box = window.Control(kHistoryFolderName);
  // The height is left out of the comparison because a combo box sizes its closed field by its
  // font.
  const Placed boxPlace = PlaceInClient(box, window.Handle());
  const auto boxWanted = inClient(kHistoryLeagueBox);
  EXPECT_EQ(boxPlace.left, boxWanted.left);
  EXPECT_EQ(boxPlace.top, boxWanted.top);
  EXPECT_EQ(boxPlace.width, boxWanted.width);
  // The low two bits hold the combo box's type, and a drop-down list, which allows no typing, has
  // both set.
  EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_TRUE(PlaceInClient(window.Control(kHistoryBrowseButton.name), window.Handle()) ==
              inClient(kHistoryBrowseButton.place));

  HWND keep = window.Control(kKeepJournal.name);
  EXPECT_EQ(GetParent(keep), page);
  EXPECT_TRUE(PlaceInClient(keep, window.Handle()) == inClient(kKeepJournal.place));
  EXPECT_EQ(TextOf(keep), kKeepJournal.caption);
  EXPECT_EQ(GetWindowLongW(keep, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_EQ(SendMessageW(keep, BM_GETCHECK, 0, 0), BST_CHECKED) << "every change is kept at start";
  EXPECT_EQ(TextColourOf(keep), RGB(0, 0, 0));
}

TEST(WinMainWindow, EachToolButtonShowsItsOwnPageOnly) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  // Every ordered pair of pages is tried, a page with itself included, so a page that fails to
  // hide for just one successor is found.
  for (const ExpectedPage& from : kPages) {
    for (const ExpectedPage& to : kPages) {
      ClickTool(window, from.tool);
      // The second press lands on the page already shown, which must stay rather than toggle away.
      for (int press = 0; press < 2; ++press) {
        ClickTool(window, to.tool);
        EXPECT_EQ(VisiblePages(window), std::vector<std::string>{to.page});
        EXPECT_EQ(window.CurrentPage(), to.id);
      }
    }
  }
  EXPECT_FALSE(IsWindowVisible(window.ProgressBar()));
}

TEST(WinMainWindow, OutputsPageShowsItsEightButtons) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  ClickTool(window, "ToolButton1");
  int shown = 0;
  for (const ExpectedButton& expected : kButtons) {
    const bool onOutputs = std::string(expected.page) == "grpOutputs";
    // Buttons on the other pages count as hidden because their page is, even if their own visible
    // style is set.
    EXPECT_EQ(IsWindowVisible(window.Control(expected.name)) != FALSE, onOutputs) << expected.name;
    shown += onOutputs;
  }
  // The loop alone would also pass if a button were missing from the table, so the total is
  // checked separately.
  EXPECT_EQ(shown, 8);
}

// While a button waits for another command on the same league, the hint line says so; it says
// its own text again once the button's work has ended.
TEST(WinMainWindow, AWaitIsToldOnTheHintLineUntilTheButtonEnds) {
  HookedDialogs dialogs;
  // The one file question is answered with no file, so the button's work ends without a league to
  // change.
  dialogs.files = {std::nullopt};
  TMenyForm window({}, {}, &dialogs);
  ShowWindow(window.Handle(), SW_SHOW);
  HWND hint = window.Control("Label1");
  const std::string atRest = TextOf(hint);
  const std::string waiting = "Waiting for another command working on the league in C:\\Liga to end...";
  // The message goes straight to the window's own dialogs, so no second command has to hold a
  // league. The press below runs on the scripted dialogs, and its end must still restore the hint.
  window.OwnDialogs().Waiting(waiting);
  EXPECT_EQ(TextOf(hint), waiting);
  Press(window, "ToolButton2", "Button10");
  EXPECT_EQ(TextOf(hint), atRest);
}

TEST(WinMainWindow, ExitClosesTheWindowAndTheSkillWindow) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  window.SkillForm().Show();
  // Both handles are taken before the click, since the window gives a null handle once it has
  // closed.
  HWND main = window.Handle();
  HWND skills = window.SkillForm().Handle();
  Click(window.Control("Button16"));
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(skills));
  EXPECT_EQ(window.Handle(), nullptr);
}

// The bar as the clean-ups drive it: shown for the work, one step per record, never the busy
// indicator, hidden again with a range of 0 to 100.
TEST(WinMainWindow, ProgressBarFollowsTheWork) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  HWND bar = window.ProgressBar();
  Dialogs& dialogs = window.OwnDialogs();
  const auto range = [bar] {
    PBRANGE r{};
    SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
  };
  const auto position = [bar] { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); };
  // The same bar serves all the runs, so the zero position checked after ShowProgress also proves
  // that the previous run's full bar was cleared. With 7 records the range is 0 to 7 and seven
  // steps end at 7. With 0 records no step is made, yet the bar must already stand at its upper
  // limit, which may not be 0.
  for (const int records : {0, 1, 7, 3000}) {
    SCOPED_TRACE(records);
    dialogs.ShowProgress();
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_EQ(position(), 0);
    dialogs.SetProgressRange(records);
    EXPECT_EQ(range().iLow, 0);
    EXPECT_GT(range().iHigh, 0);
    if (records > 0) {
      EXPECT_EQ(range().iHigh, records);
    }
    for (int i = 1; i <= records; ++i) dialogs.StepProgress();
    EXPECT_EQ(position(), range().iHigh) << "full when the last record has been handled";
    dialogs.HideProgress();
    EXPECT_FALSE(IsWindowVisible(bar));
    // Hiding must put back the range the window opens with, whatever the last count of records
    // was.
    EXPECT_EQ(range().iHigh, 100);
  }
  {
    // The inner braces end this object's life, and its going out of scope is what must hide the
    // bar again.
    ProgressShown shown(dialogs);
    EXPECT_TRUE(IsWindowVisible(bar));
  }
  EXPECT_FALSE(IsWindowVisible(bar));
}

// The titles are drawn navy whatever the theme: a themed group box draws its caption in the
// theme's colour unless the window draws it itself. A picture of each page's top line, drawn
// as the page paints, holds navy text and no black text.
TEST(WinMainWindow, PageTitlesAreDrawnNavy) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  for (const ExpectedPage& expected : kPages) {
    SCOPED_TRACE(expected.page);
    HWND page = window.Control(expected.page);
    ClickTool(window, expected.tool);
    RECT r;
    GetClientRect(page, &r);
    const int rows = Scaled(14, DpiOf(page));
    BITMAPINFO info{};
    // The negative height puts the top row first in memory. At 32 bits a pixel the rows have no
    // padding, which lets the loop below read width times rows as one plain array. Whatever the
    // page paints below these rows is clipped away.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -rows, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const auto old = SelectObject(dc, picture);
    // The background is asked for as well, because pixels left unpainted in a fresh bitmap read as
    // black and would spoil the count of black ones.
    SendMessageW(page, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // GDI may hold drawing calls back in a batch, so they are flushed before the bitmap's memory
    // is read directly.
    GdiFlush();
    int navy = 0, black = 0;
    const auto* pixel = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < r.right * rows; ++i) {
      // Each pixel is laid out as 0x00RRGGBB, so navy, RGB(0, 0, 128), is stored as 0x00000080 and
      // gives red 0, green 0, blue 128.
      const int red = (pixel[i] >> 16) & 0xFF, green = (pixel[i] >> 8) & 0xFF, blue = pixel[i] & 0xFF;
      // The limits leave room for smoothed letter edges, whose colours lie between navy and the
      // background. No pixel counts as both, since navy needs blue of at least 96 and black needs
      // it under 48.
      if (blue >= 96 && red < 64 && green < 64) ++navy;
      if (red < 48 && green < 48 && blue < 48) ++black;
    }
    // The bitmap must be out of the device context before it is deleted, as GDI does not delete
    // one that is still selected.
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(dc);
    EXPECT_GT(navy, 0) << "navy text on the title line";
    EXPECT_EQ(black, 0) << "black text on the title line";
  }
}

}  // namespace
}  // namespace qvr::win::test
