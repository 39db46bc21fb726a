// Every text the Windows window shows is whole: each caption, label, edit text, tool-bar
// caption, tooltip and box text, measured in the font its control really draws with, fits the
// room the control gives it. The windows are checked at 96, 120 and 144 dots per inch, told of
// each scale as Windows tells a window moved to such a monitor; the boxes and tooltips, which
// Windows lays out itself, at the scale the tests run at (scripts/windows-test.sh runs them at
// 144 as well).
#include <windows.h>

#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/questions.h"
#include "win/text_view.h"
#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

constexpr int kScales[] = {96, 120, 144};

std::wstring ClassOf(HWND window) {
  wchar_t kind[64] = {};
  GetClassNameW(window, kind, 64);
  return kind;
}

std::wstring WideText(HWND window) { return Wide(TextOf(window)); }

HFONT FontIn(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

// The room `text` takes in `control`'s font when it may break between words within `width`
// pixels (the whole line when width is 0): DrawText's own measure, as the controls draw.
SIZE Needed(HWND control, HFONT font, const std::wstring& text, int width, UINT flags) {
  HDC dc = GetDC(control);
  const auto old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            flags | DT_CALCRECT | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// What one text needs and what its control gives it.
struct Room {
  std::string what;
  SIZE needed;
  SIZE given;
};

void ExpectFits(const Room& room) {
  EXPECT_LE(room.needed.cx, room.given.cx) << room.what << ": too narrow";
  EXPECT_LE(room.needed.cy, room.given.cy) << room.what << ": too low";
}

SIZE ClientSize(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  return {r.right, r.bottom};
}

// The room of one child control, after its kind: a push button draws its caption inside its
// edge and focus frame, a radio button beside its circle, a group box after an indent on its
// top line, an edit box inside its margins, a static text in its whole inside.
std::optional<Room> RoomOf(HWND control, int dpi) {
  const std::wstring kind = ClassOf(control);
  const std::wstring text = WideText(control);
  if (text.empty()) return std::nullopt;
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  const HFONT font = FontIn(control);
  const std::string what = Utf8(kind) + " \"" + Utf8(text) + "\"";
  const SIZE inside = ClientSize(control);
  if (lstrcmpiW(kind.c_str(), L"Static") == 0) {
    if ((style & SS_TYPEMASK) > SS_RIGHT) return std::nullopt;  // a picture or a frame
    // A line that cuts its text with "..." shows it whole in its tooltip instead (see below).
    if ((style & SS_ELLIPSISMASK) != 0) return std::nullopt;
    const UINT prefix = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    return Room{what, Needed(control, font, text, inside.cx, prefix | DT_EXPANDTABS), inside};
  }
  if (lstrcmpiW(kind.c_str(), L"Edit") == 0) {
    const LRESULT margins = SendMessageW(control, EM_GETMARGINS, 0, 0);
    const SIZE given{inside.cx - LOWORD(margins) - HIWORD(margins), inside.cy};
    return Room{what, Needed(control, font, text, 0, DT_NOPREFIX), given};
  }
  if (lstrcmpiW(kind.c_str(), L"Button") != 0) return std::nullopt;
  const int edge = GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi));
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
      // Inside the theme's margins, or inside the edge and the focus frame without a theme.
      RECT content{edge + 1, edge + 1, inside.cx - edge - 1, inside.cy - edge - 1};
      if (HTHEME theme = OpenThemeData(control, L"Button")) {
        const RECT all{0, 0, inside.cx, inside.cy};
        HDC dc = GetDC(control);
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &all, &content);
        ReleaseDC(control, dc);
        CloseThemeData(theme);
      }
      const SIZE given{content.right - content.left, content.bottom - content.top};
      const bool lines = (style & BS_MULTILINE) != 0;
      return Room{what, Needed(control, font, text, lines ? given.cx : 0, 0), given};
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: {
      const int box = GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi));
      return Room{what, Needed(control, font, text, 0, 0), {inside.cx - box - Scaled(3, dpi), inside.cy}};
    }
    case BS_GROUPBOX:
      return Room{what, Needed(control, font, text, 0, 0), {inside.cx - 2 * Scaled(10, dpi), inside.cy}};
    default:
      return std::nullopt;
  }
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Every text shown by a child control of `window`, each page's whether it is shown or not.
std::vector<Room> ChildRooms(HWND window, int dpi) {
  std::vector<Room> rooms;
  for (HWND child : Descendants(window))
    if (const auto room = RoomOf(child, dpi)) rooms.push_back(*room);
  return rooms;
}

// Tells `window` that it is now on a monitor of `dpi`, with the size it asks for there.
void MoveToScale(HWND window, int dpi, const Place& client) {
  RECT r{0, 0, Scaled(client.width, dpi), Scaled(client.height, dpi)};
  AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), static_cast<UINT>(dpi));
  OffsetRect(&r, client.left - r.left, client.top - r.top);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
}

TEST(WinCaptionsFit, EveryControlOfBothWindowsHoldsItsTextAtEachScale) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  for (const int dpi : kScales) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    MoveToScale(window.Handle(), dpi, kMainWindow);
    MoveToScale(window.SkillForm().Handle(), dpi, kSkillWindow);
    EXPECT_EQ(ClientSize(window.Handle()).cx, Scaled(kMainWindow.width, dpi)) << "the window took the scale";
    const std::vector<Room> main = ChildRooms(window.Handle(), dpi);
    const std::vector<Room> skills = ChildRooms(window.SkillForm().Handle(), dpi);
    // Every page's title and button, the About page's labels and Exit, the History page's
    // check box; the skill window's group, radio buttons, buttons, labels and edit boxes.
    EXPECT_GE(main.size(), PushButtons().size() + Pages().size() + 4);
    EXPECT_GE(skills.size(), static_cast<size_t>(kSkillCount + 1 + 4 + 2 + 2));
    for (const Room& room : main) ExpectFits(room);
    for (const Room& room : skills) ExpectFits(room);
    // No label runs into the one after it on its line.
    const Placed words = PlaceInClient(window.Control("lblVersionText"), window.Handle());
    EXPECT_LE(words.left + words.width, PlaceInClient(window.Control("lblVersion"), window.Handle()).left);
  }
}

// The tool bar draws each caption below its picture, inside the button less an edge on either
// side, and cuts one that does not fit short with "...".
TEST(WinCaptionsFit, ToolBarCaptionsFitTheirButtonsAtEachScale) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  HWND bar = window.ToolBar();
  for (const int dpi : kScales) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    MoveToScale(window.Handle(), dpi, kMainWindow);
    const int edge = GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi));
    int picture = 0, unused = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0)), &picture, &unused);
    EXPECT_EQ(picture, Scaled(32, dpi));
    RECT barPlace;
    GetWindowRect(bar, &barPlace);
    for (const PageEntry& page : Pages()) {
      RECT r{};
      SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(page.page), reinterpret_cast<LPARAM>(&r));
      ExpectFits({page.toolCaption, Needed(bar, FontIn(bar), Wide(page.toolCaption), 0, 0),
                  {r.right - r.left - 2 * edge, r.bottom - r.top - picture}});
      EXPECT_LE(r.right, barPlace.right - barPlace.left) << page.toolCaption << ": the button is inside the bar";
      EXPECT_LE(r.bottom, barPlace.bottom - barPlace.top) << page.toolCaption << ": every button is in view";
    }
    EXPECT_LE(barPlace.right - barPlace.left, Scaled(kPageArea.left, dpi)) << "the bar stays left of the pages";
  }
}

// Each heading of `list` whole in its column, at `dpi`.
void ExpectHeadingsFit(HWND list, int dpi) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 0; column < columns; ++column) {
    wchar_t text[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r));
    // A heading keeps a margin on either side of its text, as the header draws it.
    const int margin = 2 * GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi));
    ExpectFits({"the heading \"" + Utf8(text) + "\"", Needed(header, FontIn(header), text, 0, 0),
                {r.right - r.left - 2 * margin, r.bottom - r.top}});
  }
}

int Columns(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

// The History page's list heads each column with a caption that its column holds whole.
TEST(WinCaptionsFit, TheHistoryListsColumnHeadingsFitAtEachScale) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  for (const int dpi : kScales) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    MoveToScale(window.Handle(), dpi, kMainWindow);
    EXPECT_EQ(Columns(window.HistoryList()), 5) << "number, time, state, command and files";
    ExpectHeadingsFit(window.HistoryList(), dpi);
  }
}

// So does the Season page's, its two columns side by side within the list.
TEST(WinCaptionsFit, TheSeasonListsColumnHeadingsFitAtEachScale) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  ClickTool(window, "ToolButton6");
  HWND list = window.Season().List();
  for (const int dpi : kScales) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    MoveToScale(window.Handle(), dpi, kMainWindow);
    EXPECT_EQ(Columns(list), 2) << "step and state";
    ExpectHeadingsFit(list, dpi);
    const auto both = SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0) + SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0);
    EXPECT_LE(both, ClientSize(list).cx) << "nothing to scroll sideways to";
  }
}

// The hint line wraps a long text onto the lines it needs, its last line where a short hint
// stands; the History page's box names its league by the league folder's own name first, whole,
// and where that folder is after it: at every scale.
TEST(WinCaptionsFit, TheHintLineAndTheLeagueBoxShowTheirTextsWhole) {
  const std::string deep = "C:\\Leagues\\" + std::string(120, 'x') + "\\Season 2027";
  for (const std::string& folder : {std::string("C:\\Liga"), deep}) {
    TMenyForm window(folder);
    ShowWindow(window.Handle(), SW_SHOW);
    HWND box = window.Control(kHistoryFolderName);
    HWND hint = window.Control("Label1");
    for (const int dpi : kScales) {
      SCOPED_TRACE(folder.substr(0, 20) + " at " + std::to_string(dpi) + " dpi");
      MoveToScale(window.Handle(), dpi, kMainWindow);
      const SIZE needed = Needed(hint, FontIn(hint), WideText(hint), ClientSize(hint).cx, DT_NOPREFIX | DT_WORDBREAK);
      EXPECT_LE(needed.cy, ClientSize(hint).cy) << "every line of the hint shown";
      EXPECT_EQ(GetWindowLongW(hint, GWL_STYLE) & SS_ELLIPSISMASK, 0) << "nothing cut";
      RECT line, client;
      GetWindowRect(hint, &line);
      MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&line), 2);
      GetClientRect(window.Handle(), &client);
      EXPECT_EQ(line.bottom, ScaledRect(kHintLine, dpi).bottom);
      EXPECT_EQ(TextOf(box), LeagueChoiceText(folder));
      const int arrow = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
      EXPECT_LE(Needed(box, FontIn(box), Wide(FileNameOfPath(folder)), 0, DT_NOPREFIX).cx, ClientSize(box).cx - arrow)
          << "the league's own name is whole";
    }
  }
}

// The room a tooltip gives its text: its window less what TTM_ADJUSTRECT says is frame and
// margin, shown where Windows would show it.
Room TooltipRoom(HWND tooltip, HWND owner, HWND control) {
  wchar_t text[1024] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.uFlags |= TTF_TRACK | TTF_ABSOLUTE;
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(10, 10));
  SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  RECT shown;
  GetWindowRect(tooltip, &shown);
  SendMessageW(tooltip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&shown));
  const SIZE given{shown.right - shown.left, shown.bottom - shown.top};
  const auto maximum = static_cast<int>(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0));
  const SIZE needed = Needed(tooltip, FontIn(tooltip), text, std::min<int>(maximum, given.cx) > 0 ? given.cx : 0,
                             DT_NOPREFIX | DT_EXTERNALLEADING);
  SendMessageW(tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  tool.uFlags &= ~static_cast<UINT>(TTF_TRACK | TTF_ABSOLUTE);
  SendMessageW(tooltip, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  return {"the tooltip \"" + Utf8(text) + "\"", needed, given};
}

TEST(WinCaptionsFit, EveryTooltipShowsItsWholeText) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  // The hint line's tip, empty while its text fits, and the skill window's roster line's,
  // empty while it has no file; the History page's folder button's says what it does.
  int tips = 2;
  HWND browse = window.Control(kHistoryBrowseButton.name);
  ExpectFits(TooltipRoom(window.Tooltip(), GetParent(browse), browse));
  ++tips;
  // The Season page's line, whole in its tip.
  ClickTool(window, "ToolButton6");
  HWND season = window.Season().League();
  ExpectFits(TooltipRoom(window.Tooltip(), GetParent(season), season));
  ++tips;
  for (const ButtonEntry& entry : PushButtons()) {
    if (entry.hint == nullptr || !entry.showHint) continue;
    HWND button = window.Control(entry.name);
    ExpectFits(TooltipRoom(window.Tooltip(), GetParent(button), button));
    ++tips;
  }
  for (const SkillPassEntry& entry : SkillPasses()) {
    if (!entry.showHint) continue;
    HWND button = window.SkillForm().PassButton(entry.pass);
    ExpectFits(TooltipRoom(window.SkillForm().Tooltip(), window.SkillForm().Handle(), button));
    ++tips;
  }
  EXPECT_EQ(tips, SendMessageW(window.Tooltip(), TTM_GETTOOLCOUNT, 0, 0) +
                      SendMessageW(window.SkillForm().Tooltip(), TTM_GETTOOLCOUNT, 0, 0));
}

// A box the buttons open, with the call that opens it; each of its texts must be whole.
struct BoxCase {
  const char* what;
  std::function<void(Dialogs&)> open;
};

TEST(WinCaptionsFit, TheBoxesShowTheirWholeTexts) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  const BoxCase cases[] = {
      {"the view of what a change did",
       [&](Dialogs&) { ShowTextView(window.Handle(), "What changed: change 12", "league.ros: 49 of 52 players"); }},
      {"the Awards message", [](Dialogs& d) { d.Message("File called Awards.txt created."); }},
      {"Operation Cancelled", [](Dialogs& d) { d.Message(questions::kCancelled); }},
      {"the rewrite question of 0-stats", [](Dialogs& d) { d.Ask(questions::kConfirmRewrite); }},
      {"the unsuspend question", [](Dialogs& d) { d.Ask(questions::kUnsuspend); }},
      {"the condition question", [](Dialogs& d) { d.Ask(questions::kDecreaseCondition); }},
      {"the age question", [](Dialogs& d) { d.Ask(questions::kChangeAge); }},
      {"the development question", [](Dialogs& d) { d.Ask(questions::kDevelopContract); }},
      {"the rerate question", [](Dialogs& d) { d.Ask(questions::kRerateAge); }},
      {"an error", [](Dialogs& d) { d.ErrorBox("File not found.", {}); }},
      {"the year box", [](Dialogs& d) { d.Input(questions::kYear); }},
      {"the games box", [](Dialogs& d) { d.Input(questions::kGamesPerSeason); }},
      {"the cutoff age box", [](Dialogs& d) { d.Input(questions::kCutoffAge); }},
  };
  const int dpi = DpiOf(window.Handle());
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Room> rooms;
    WhenOpen([&](HWND box) {
      rooms = ChildRooms(box, dpi);
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    c.open(window.OwnDialogs());
    EXPECT_GE(rooms.size(), 2u) << "its text and a button";
    for (const Room& room : rooms) ExpectFits(room);
  }
}

}  // namespace
}  // namespace qvr::win::test
