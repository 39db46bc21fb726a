// The Season page of the Windows window, pressed as a person would: it lists the year of the
// league, the next step in bold and chosen, its columns within the list; Do next has qvr.exe
// make that step and the list shows it done; Preview changes no byte; the recipe opens in an
// editor whose Save keeps what it holds, with the recipe's own line ends, and whose Escape
// keeps the recipe as it was.
#include <gtest/gtest.h>

#include "app/season_recipe.h"
#include "data/whole_file.h"
#include "sample/sample_league.h"
#include "win/resource_ids.h"
#include "win/run_program.h"
#include "win/text_view.h"
#include "window_cases.h"
#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

using qvr::test::ScratchFolder;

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

int FocusedRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// A window on a sample league of two teams, in front, on its Season page.
struct OnTheYear {
  ScratchFolder dir;
  HookedDialogs dialogs;
  std::unique_ptr<TMenyForm> window;

  OnTheYear() {
    WriteSampleLeague(dir.path(), qvr::test::windows::kTeams, qvr::test::windows::kUnassigned, KeepNothing());
    window = std::make_unique<TMenyForm>(dir.path(), std::string(), &dialogs);
    ShowWindow(window->Handle(), SW_SHOW);
    SetForegroundWindow(window->Handle());
    SetFocus(window->Handle());
    Key(*window, '6', /*control=*/true);
  }
  HWND List() const { return window->Season().List(); }
  std::string Recipe() const { return ReadWholeFile(RecipePathOf(dir.path())).value_or("(none)"); }
};

// What a box showed: its title and the text of its edit box.
struct SeenText {
  std::string title, text;
  LONG style = 0;  // of the edit box
  bool fixedPitch = false;
};

// Presses `button` of the Season page; the box it opens is looked at, then `close` closes it.
SeenText PressAndSee(TMenyForm& window, const char* button, std::function<void(HWND box, HWND edit)> close) {
  static SeenText* seen = nullptr;
  static std::function<void(HWND, HWND)>* closing = nullptr;
  SeenText shown;
  seen = &shown;
  closing = &close;
  WhenOpen([](HWND box) {
    HWND edit = GetDlgItem(box, QVR_IDC_VIEW_TEXT);
    seen->title = TextOf(box);
    seen->text = TextOf(edit);
    seen->style = GetWindowLongW(edit, GWL_STYLE);
    HDC dc = GetDC(edit);
    const auto old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    seen->fixedPitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;  // the bit says "variable"
    (*closing)(box, edit);
  });
  Click(window.Control(button));
  Pump(&window);
  seen = nullptr;
  closing = nullptr;
  return shown;
}

// Escape on the focused control of a box, as a person presses it.
void Escape(HWND, HWND) {
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001));
}

TEST(WinSeasonPage, ListsTheYearAndDoNextHasQvrMakeItsNextStep) {
  OnTheYear on;
  TMenyForm& window = *on.window;
  ASSERT_EQ(window.CurrentPage(), Page::Season);
  HWND list = on.List();
  EXPECT_EQ(list, window.Control(kSeasonListName));
  EXPECT_EQ(GetParent(list), window.Control("grpSeason"));
  EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & WS_TABSTOP, 0);

  // The line names the league and its recipe, made on first use; its tip holds it whole.
  const std::string line = TextOf(window.Season().League());
  EXPECT_NE(line.find(LeagueChoiceText(on.dir.path())), std::string::npos) << line;
  EXPECT_NE(line.find(RecipePathOf(on.dir.path())), std::string::npos) << line;
  EXPECT_EQ(TipOf(window.Tooltip(), window.Season().League()), line);
  EXPECT_NE(on.Recipe().find("# Awards: suggestions for the vote"), std::string::npos);

  const std::vector<SeasonStep> steps = RecipeSteps(on.Recipe());
  ASSERT_GE(steps.size(), 3u);
  ASSERT_EQ(Rows(list), static_cast<int>(steps.size()));
  EXPECT_EQ(Cell(list, 0, 0), "1. End of the regular season: the statistics for the site's import");
  EXPECT_EQ(Cell(list, 2, 0), "3. " + steps[2].name);
  for (int row = 0; row < Rows(list); ++row) EXPECT_EQ(Cell(list, row, 1), "not yet") << row;
  EXPECT_EQ(window.Season().NextRow(), 0);
  EXPECT_EQ(FocusedRow(list), 0) << "the keyboard starts on the next step";
  EXPECT_EQ(Utf8(window.Season().RowTip(0)), Cell(list, 0, 0) + "\n" + Cell(list, 0, 1));

  // Both columns within the list, the state wide enough for its "not yet".
  RECT inside;
  GetClientRect(list, &inside);
  const auto step = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  const auto state = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
  EXPECT_LE(step + state, inside.right);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
  EXPECT_GT(state, TextExtent(list, font, L"not yet").cx);

  // Do next: qvr.exe beside the window makes the first step, and says so in the view.
  const SeenText said = PressAndSee(window, "btnSeasonNext", Escape);
  EXPECT_EQ(said.title, kSeasonResultTitle);
  EXPECT_FALSE(said.text.empty());
  EXPECT_TRUE(Cell(list, 0, 1).starts_with("done, change 1 at ")) << Cell(list, 0, 1) << "\n" << said.text;
  EXPECT_EQ(Cell(list, 1, 1), "not yet");
  EXPECT_EQ(window.Season().NextRow(), 1);
  EXPECT_EQ(FocusedRow(list), 1);
  EXPECT_EQ(window.controller().HistoryRows().size(), 1u) << "the History page lists the change";
  EXPECT_TRUE(on.dialogs.errors.empty());
}

TEST(WinSeasonPage, PreviewChangesNoByte) {
  OnTheYear on;
  TMenyForm& window = *on.window;
  const auto before = qvr::test::windows::Snapshot(on.dir);
  const std::string recipe = on.Recipe();
  const SeenText said = PressAndSee(window, "btnSeasonPreview", Escape);
  EXPECT_EQ(said.title, kSeasonResultTitle);
  EXPECT_FALSE(said.text.empty());
  EXPECT_EQ(qvr::test::windows::Snapshot(on.dir), before);
  EXPECT_EQ(on.Recipe(), recipe);
  EXPECT_TRUE(window.controller().HistoryRows().empty());
  EXPECT_EQ(Cell(on.List(), 0, 1), "not yet");
}

TEST(WinSeasonPage, TheEditorOpensWithTheRecipeAndSaveKeepsWhatItHolds) {
  OnTheYear on;
  TMenyForm& window = *on.window;
  const std::string recipe = on.Recipe();
  ASSERT_EQ(recipe.find('\r'), std::string::npos) << "the recipe is made with LF line ends";
  // The step the edit keeps: the recipe's own line for it, taken out of its comment.
  const size_t at = recipe.find("zero-hits ");
  ASSERT_NE(at, std::string::npos);
  const std::string zeroHits = recipe.substr(at, recipe.find('\n', at) - at);

  // Escape leaves the recipe as it was, whatever was typed.
  static bool tabbedToSave = false;
  SeenText seen = PressAndSee(window, "btnSeasonRecipe", [](HWND box, HWND edit) {
    SetWindowTextW(edit, L"# typed, then cancelled\r\n");
    PostMessageW(edit, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(edit, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001));
    SetTimer(box, 1, 200, [](HWND shown, UINT, UINT_PTR timer, DWORD) {
      KillTimer(shown, timer);
      tabbedToSave = GetFocus() == GetDlgItem(shown, IDOK);
      Escape(nullptr, nullptr);
    });
  });
  EXPECT_TRUE(tabbedToSave) << "Tab goes from the text to Save";
  EXPECT_TRUE(seen.title.starts_with(kRecipeTitle)) << seen.title;
  EXPECT_NE(seen.title.find(RecipePathOf(on.dir.path())), std::string::npos) << seen.title;
  EXPECT_NE(seen.style & ES_MULTILINE, 0);
  EXPECT_NE(seen.style & ES_WANTRETURN, 0);
  EXPECT_EQ(seen.style & ES_READONLY, 0);
  EXPECT_NE(seen.style & WS_VSCROLL, 0);
  EXPECT_TRUE(seen.fixedPitch);
  std::string shown = recipe;
  for (size_t i = 0; (i = shown.find('\n', i)) != std::string::npos; i += 2) shown.insert(i, "\r");
  EXPECT_EQ(seen.text, shown) << "each line on its own";
  EXPECT_EQ(on.Recipe(), recipe);

  // Save keeps what it holds, its lines ended as the recipe's were.
  static std::wstring typed;
  typed = Wide("# Only the hits\r\n" + zeroHits + "\r\n");
  PressAndSee(window, "btnSeasonRecipe", [](HWND box, HWND edit) {
    SetWindowTextW(edit, typed.c_str());
    PressIn(box, IDOK);
  });
  EXPECT_EQ(on.Recipe(), "# Only the hits\n" + zeroHits + "\n");
  ASSERT_EQ(Rows(on.List()), 1);
  EXPECT_EQ(Cell(on.List(), 0, 0), "1. Only the hits");
  EXPECT_TRUE(on.dialogs.errors.empty());
}

// The editor shows each line on its own and gives back the line ends of the text it was given:
// LF alone where the text had no CR LF, else what the person typed.
TEST(WinSeasonPage, TheEditorKeepsTheLineEndsOfItsText) {
  const struct {
    const char* original;
    const wchar_t* typed;
    const char* saved;
  } cases[] = {
      {"a\nb\n", L"a\r\nb\r\nc\r\n", "a\nb\nc\n"},
      {"", L"one\r\ntwo", "one\ntwo"},
      {"a\r\nb\r\n", L"a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n"},
      {"a\nb\n", L"lone\rcarriage\r\n", "lone\rcarriage\n"},
      {"\u00e9t\u00e9\n", L"\u00e9t\u00e9\r\n", "\u00e9t\u00e9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.original);
    EXPECT_EQ(WithLineEndsOf(c.original, c.typed), c.saved);
  }
  EXPECT_EQ(WithWindowsLineEnds("a\nb\r\nc"), L"a\r\nb\r\nc");
}

// The page follows the History page's league: chosen there, its year shows when the page does.
TEST(WinSeasonPage, ShowsTheYearOfTheLeagueChosenOnTheHistoryPage) {
  OnTheYear on;
  TMenyForm& window = *on.window;
  ScratchFolder other;
  WriteSampleLeague(other.path(), qvr::test::windows::kTeams, qvr::test::windows::kUnassigned, KeepNothing());
  EXPECT_NE(TextOf(window.Season().League()).find(RecipePathOf(on.dir.path())), std::string::npos);
  Key(window, '5', /*control=*/true);
  window.controller().ChooseLeague(other.path());
  EXPECT_EQ(GetFileAttributesW(Wide(RecipePathOf(other.path())).c_str()), INVALID_FILE_ATTRIBUTES)
      << "a page not shown reads no year, nor makes its recipe";
  Key(window, '6', /*control=*/true);
  const std::string line = TextOf(window.Season().League());
  EXPECT_NE(line.find(RecipePathOf(other.path())), std::string::npos) << line;
  EXPECT_EQ(TipOf(window.Tooltip(), window.Season().League()), line);
  EXPECT_EQ(Rows(on.List()), static_cast<int>(RecipeSteps(*ReadWholeFile(RecipePathOf(other.path()))).size()));
}

// qvr.exe is started with each word as it was given, whatever it holds, and its output is
// read whole however long; a program that is not there is said so, not run.
TEST(WinSeasonPage, QvrIsStartedWithItsWordsWholeAndItsOutputReadToItsEnd) {
  const std::wstring words[] = {L"plain",  L"", L"two words", L"C:\\League Folder\\", L"say \"hi\"",
                                L"a\\\\\"b", L"tab\there", L"\\\\server\\share", L"trailing\\", L"\u00e9t\u00e9"};
  std::wstring line = L"qvr.exe";
  for (const std::wstring& word : words) line += L' ' + QuotedArgument(word);
  int count = 0;
  LPWSTR* read = CommandLineToArgvW(line.c_str(), &count);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(count, static_cast<int>(std::size(words)) + 1) << Utf8(line);
  for (size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(std::wstring(read[i + 1]), words[i]) << Utf8(line);
  LocalFree(read);

  // Far more than the pipe holds (64 KiB), with a blank in the folder's name.
  ScratchFolder dir;
  const std::string folder = dir / "a league";
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  WriteSampleLeague(folder, 80, 400, KeepNothing());
  const WindowFace::ProgramResult shown = RunProgram(BesideThisProgram(L"qvr.exe"), {"show", folder + "\\league.ros"});
  EXPECT_EQ(shown.status, 0) << shown.output.substr(0, 400);
  EXPECT_GT(shown.output.size(), 3u << 16);
  EXPECT_TRUE(shown.output.ends_with("\n")) << "to its last line";
  EXPECT_NE(shown.output.find("league.ros"), std::string::npos);
  const WindowFace::ProgramResult refused = RunProgram(BesideThisProgram(L"qvr.exe"), {"show", folder + "\\none.ros"});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.output.find("none.ros"), std::string::npos) << refused.output << " (standard error in the pipe)";

  const WindowFace::ProgramResult missing = RunProgram(BesideThisProgram(L"no-such-program.exe"), {});
  EXPECT_EQ(missing.status, -1);
  EXPECT_NE(missing.output.find("no-such-program.exe"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace qvr::win::test
