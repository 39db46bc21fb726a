// The real Windows boxes behind the buttons' dialogs, without a person: a timer finds the box
// the call opened, notes what it shows and presses one of its buttons or a key.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/questions.h"
#include "data/paths.h"
#include "sample/sample_league.h"
#include "win/resource_ids.h"
#include "win_fixtures.h"

namespace qvr::win::test {
namespace {

// One row of the question test: the question to ask, what its box must show, how the box is closed
// and what Ask must then return. A null icon means the box carries none.
struct QuestionCase {
  const Question& question;
  const char* caption;
  const char* text;
  bool withCancel;
  // IDI_ icons are numbers cast to a string pointer, so this is compared as a pointer and never
  // read as text.
  LPCWSTR icon;
  int press;  // a button, or 0 for Escape
  Answer answer;
};

TEST(WinDialogs, QuestionBoxesShowTheirExactTextsAndButtons) {
  // The contract question is listed twice because it can be closed in two ways: No must give
  // Answer::No, and Escape must give Answer::Cancel. Escape is tried only on a question with a
  // Cancel button, since a Windows message box with just Yes and No does not close on it.
  const QuestionCase cases[] = {
      {questions::kUnsuspend, "Unsuspend as well?",
       "Contractless players suspended 99 games. Do you wish to unsuspend \"99-players\" who have a contract? ", false,
       nullptr, IDNO, Answer::No},
      {questions::kDecreaseCondition, "Decrease Condition?",
       "Do you wish to decrease condition on unsigned players to 95? ", false, nullptr, IDYES, Answer::Yes},
      {questions::kChangeAge, "Modify?",
       "Do you wish to increase (Yes) or decrease (no) every player's age by one? Else press cancel.", true, nullptr,
       IDCANCEL, Answer::Cancel},
      {questions::kChangeContract, "Modify?",
       "Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.", true,
       nullptr, IDNO, Answer::No},
      {questions::kChangeContract, "Modify?",
       "Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.", true,
       nullptr, 0, Answer::Cancel},
      {questions::kDevelopAge, "Age players as well?",
       "Rerates done. Do you wish to age the players by one year as well?", false, nullptr, IDYES, Answer::Yes},
      {questions::kDevelopContract, "Contract decrease?", "Do you wish to lower the contracts of the players?", false,
       nullptr, IDNO, Answer::No},
      {questions::kRerateAge, "Age players as well?",
       "Rerates done. Do you wish to age the players in the unassigned list by one year as well?", false, nullptr,
       IDYES, Answer::Yes},
      {questions::kConfirmRewrite, "Status Progress", "Will now rewrite the file. OK?", false, IDI_QUESTION, IDNO,
       Answer::No},
  };
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.text);
    SeenBox seen;
    // This has to be set up before Ask, which does not return until its box is closed. Without it
    // the test would wait for a person.
    WhenOpen([&](HWND box) {
      seen = See(box);
      if (c.press != 0) {
        PressIn(box, c.press);
      } else {
        // Posted rather than sent, so that the keys pass through the box's own message loop, where
        // Escape is turned into Cancel. The 1 is the repeat count; 0xC0000001 is the same count
        // with the two top bits set, which mark a key that was down and is now released.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001));
      }
    });
    const Answer answer = window.OwnDialogs().Ask(c.question);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.text, c.text);
    EXPECT_TRUE(seen.yes && seen.no);
    EXPECT_EQ(seen.cancel, c.withCancel);
    // Yes is the default even where the row presses No or Cancel, so the answer checked below
    // comes from the press and not from the default.
    EXPECT_EQ(seen.defaultButton, IDYES);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(WinDialogs, MessagesErrorsAndRefusalsAreCaptionedWithTheProgramTitle) {
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  // Each call is held as a function so that the loop can set up WhenOpen first and only then open
  // the box.
  const struct {
    std::function<void()> show;
    const char* text;
    LPCWSTR icon;
  } cases[] = {
      {[&] { window.OwnDialogs().Message("File called Awards.txt created."); }, "File called Awards.txt created.",
       nullptr},
      // The failure's own text, then why and the file in full.
      {[&] { window.OwnDialogs().ErrorBox("File not found.", "C:\\Liga\\<old>.tms"); },
       "File not found.\n\nThe team file <old>.tms is not there.\nC:\\Liga\\<old>.tms", IDI_HAND},
      {[&] {
         // The roster is what the file is and the database is what the button needs; the expected
         // sentence names them in that order.
         window.OwnDialogs().Refuse({Refusal::Reason::WrongKind, "C:\\Liga\\league.ros", {}, FileType::Roster,
                                     FileType::Database});
       },
       "C:\\Liga\\league.ros is a roster; this button works on a player database (.drs).", IDI_EXCLAMATION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SeenBox seen;
    WhenOpen([&](HWND box) {
      seen = See(box);
      PressIn(box, IDOK);
    });
    c.show();
    EXPECT_EQ(seen.caption, "QVR Routines");
    EXPECT_EQ(seen.text, c.text);
    EXPECT_TRUE(seen.ok && !seen.yes && !seen.no);
    EXPECT_EQ(seen.icon, c.icon);
  }
}

// A button that fails says which file and why in its box, under the failure's own text, and
// a roster nobody may write ends the button before it asks anything.
TEST(WinDialogs, AFailedButtonNamesTheFileAndWhy) {
  // Each row sets either remove or readOnly and leaves the other null; the name of the failing
  // file below depends on that. The failing file need not be the one chosen: the first row chooses
  // league.ros and must be told about league.tms.
  const struct {
    const char* label;
    const char* remove;
    const char* readOnly;
    const char* tool;
    const char* button;
    const char* file;
    const char* pass;  // a skill window's button pressed after
    const char* error;
    const char* cause;
  } cases[] = {
      {"To XML, no team file", "league.tms", nullptr, "ToolButton1", "Button18", "league.ros", nullptr,
       "File not found.", "The team file league.tms is missing beside league.ros."},
      {"Modify Skills, no roster", "league.ros", nullptr, "ToolButton3", "Button9", "league.drs", "btnGo",
       "File not found.", "The roster league.ros is missing beside league.drs."},
      {"Contract & Age, read-only roster", nullptr, "league.ros", "ToolButton2", "Button17", "league.ros", nullptr,
       "File access denied.", "league.ros is read-only."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    qvr::test::ScratchFolder dir;
    // Each row starts from a whole league in a folder of its own, so a file removed or locked for
    // one row cannot affect the next.
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    if (c.remove != nullptr) std::filesystem::remove(dir / c.remove);
    if (c.readOnly != nullptr)
      std::filesystem::permissions(dir / c.readOnly, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                         std::filesystem::perms::others_write,
                                   std::filesystem::perm_options::remove);
    // The two need each other: the window takes the address of dialogs when it is made, and
    // dialogs can be given the window's own boxes only afterwards. Declared first, dialogs also
    // outlives the window that points to it.
    ShownFailures dialogs;
    TMenyForm window(dir.path(), {}, &dialogs);
    dialogs.window = &window.OwnDialogs();
    ShowWindow(window.Handle(), SW_SHOW);
    dialogs.files = {dir / c.file};
    // Answers are ready although no question is expected; a question that did come up would be
    // caught by the check that asked is empty.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    SeenBox seen;
    // Set up once for both steps below. In the Modify Skills row the button only hands league.drs
    // to the skill window, and it is the click on btnGo that needs the missing roster and opens
    // the box.
    WhenOpen([&](HWND box) {
      seen = See(box);
      PressIn(box, IDOK);
    });
    Press(window, c.tool, c.button);
    if (c.pass != nullptr) Click(window.SkillForm().Control(c.pass));
    // The box ends with the full name of the failing file in backslashes, while the scratch
    // folder's path may hold forward slashes, so they are turned first. For the first row the text
    // is the error, an empty line, the cause, then the folder followed by \league.tms.
    const std::string failed = dir / (c.remove != nullptr ? c.remove : c.readOnly);
    std::string windowsName = failed;
    for (char& ch : windowsName)
      if (ch == '/') ch = '\\';
    EXPECT_EQ(seen.text, std::string(c.error) + "\n\n" + c.cause + "\n" + windowsName);
    EXPECT_EQ(seen.icon, IDI_HAND);
    EXPECT_TRUE(dialogs.asked.empty());
    // Windows does not delete a read-only file, so write permission is given back before the
    // scratch folder goes out of scope.
    if (c.readOnly != nullptr) std::filesystem::permissions(dir / c.readOnly, std::filesystem::perms::owner_write,
                                                            std::filesystem::perm_options::add);
  }
}

TEST(WinDialogs, InputBoxesShowTheirCaptionPromptAndDefault) {
  const struct {
    const InputBox& box;
    const char* caption;
    const char* prompt;
    const char* defaultText;
  } boxes[] = {
      {questions::kYear, "Enter the year for this season.", "Please enter the year that these stats belong to.", "0"},
      {questions::kCutoffAge, "Enter Cutoff Age.", "Please enter the age which is considered the oldest possible.",
       "20"},
      {questions::kGamesPerSeason, "Enter Games in one season.",
       "Please enter the amount of games your league simulates per season.", "82"},
  };
  // Every box is opened once for each of these, twelve times in all: Ok and Enter must give the
  // typed text, CancelButton and Escape must give nothing.
  enum class Close { Ok, CancelButton, Escape, Enter };
  TMenyForm window;
  ShowWindow(window.Handle(), SW_SHOW);
  for (const auto& c : boxes) {
    for (const Close close : {Close::Ok, Close::CancelButton, Close::Escape, Close::Enter}) {
      SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(static_cast<int>(close)));
      // Filled while the box is open, because its controls are gone by the time Input returns.
      std::string caption, prompt, shown, selected;
      WhenOpen([&](HWND dialog) {
        caption = TextOf(dialog);
        prompt = ItemText(dialog, QVR_IDC_PROMPT);
        HWND edit = GetDlgItem(dialog, QVR_IDC_TEXT);
        shown = TextOf(edit);
        DWORD from = 0, to = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        // The whole default must be selected and the edit box focused: for "82" the selection runs
        // from 0 to 2. It is read before the text is replaced below, since setting new text drops
        // the selection.
        selected = GetFocus() == edit && from == 0 && to == shown.size() ? "all" : "not all";
        // Deliberately not a number: Input must hand back what was typed as it stands, leaving any
        // reading of it as a year or an age to the caller.
        SetWindowTextW(edit, L"2001x");
        switch (close) {
          case Close::Ok: PressIn(dialog, IDOK); break;
          case Close::CancelButton: PressIn(dialog, IDCANCEL); break;
          case Close::Escape:
          case Close::Enter:
            // The key goes to the edit box by way of the message loop, which makes it the dialog's
            // OK or Cancel; sent directly, it would reach only the edit box.
            PostMessageW(edit, WM_KEYDOWN, close == Close::Escape ? VK_ESCAPE : VK_RETURN, 1);
            break;
        }
      });
      const std::optional<std::string> typed = window.OwnDialogs().Input(c.box);
      EXPECT_EQ(caption, c.caption);
      EXPECT_EQ(prompt, c.prompt);
      EXPECT_EQ(shown, c.defaultText);
      EXPECT_EQ(selected, "all") << "typing replaces the default text";
      const bool ok = close == Close::Ok || close == Close::Enter;
      // A cancelled box gives nullopt rather than an empty string, so a caller can tell it from a
      // box accepted with no text.
      EXPECT_EQ(typed, ok ? std::optional<std::string>("2001x") : std::nullopt);
    }
  }
}

// What the open-file dialog showed, and what it gave.
struct Seen {
  std::string title, folder, offered;
  // The place in the list of file types, counted from 0; -1 means that none was selected or read.
  int type = -1;
  std::vector<std::string> types;
  std::optional<std::string> chosen;
};

// Must be called while the dialog is open. The buffer starts zeroed, so a dialog that gives no
// folder yields an empty string.
std::string FolderShown(HWND dialog) {
  wchar_t folder[MAX_PATH] = {};
  SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
  return Utf8(folder);
}

// Opens the real dialog through ChooseFile, notes its state, then types the name in choose and
// presses OK, or cancels when choose is empty. The state is noted before anything is typed, so
// offered is the program's own suggestion.
Seen Open(WinDialogs& dialogs, FileType type, std::string_view title, const std::string& choose) {
  Seen seen;
  WhenOpen([&seen, choose](HWND dialog) {
    seen.title = TextOf(dialog);
    seen.folder = FolderShown(dialog);
    HWND types = GetDlgItem(dialog, cmb1);
    seen.type = static_cast<int>(SendMessageW(types, CB_GETCURSEL, 0, 0));
    for (int i = 0; i < SendMessageW(types, CB_GETCOUNT, 0, 0); ++i) {
      // CB_GETLBTEXT takes no buffer size, so a type's label has to fit in 63 characters and the
      // closing zero.
      wchar_t text[64] = {};
      SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      seen.types.push_back(Utf8(text));
    }
    // The name box is a combo box in some forms of the dialog and a plain edit box in others, so
    // the second is used when the first is not there.
    HWND name = GetDlgItem(dialog, cmb13) != nullptr ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    seen.offered = TextOf(name);
    if (choose.empty()) {
      PressIn(dialog, IDCANCEL);
    } else {
      // Typed into the name box, as a person would.
      SetWindowTextW(name, Wide(choose).c_str());
      PressIn(dialog, IDOK);
    }
  });
  seen.chosen = dialogs.ChooseFile(type, title);
  return seen;
}

TEST(WinDialogs, OpenFileDialogIsPresetPerTypeAndRemembersTheLastFile) {
  qvr::test::ScratchFolder dir;
  const std::string ros = dir / "league.ros";
  const std::string drs = dir / "league.drs";
  qvr::test::WriteBytes(ros, {});
  qvr::test::WriteBytes(drs, {});
  // ChooseFile's results and the folder shown are compared with backslashed paths, so the scratch
  // folder's path is turned into that form.
  const std::string folder = [&] {
    std::string windows = dir.path();
    for (char& c : windows)
      if (c == '/') c = '\\';
    return windows;
  }();
  const auto windowsName = [&](const char* name) { return folder + "\\" + name; };
  TMenyForm window(dir.path());
  ShowWindow(window.Handle(), SW_SHOW);
  WinDialogs& dialogs = window.OwnDialogs();

  Seen seen = Open(dialogs, FileType::Roster, {}, "league.ros");
  // Only the bare name was typed; what comes back is the full path in the folder shown.
  EXPECT_EQ(seen.chosen, std::optional(windowsName("league.ros")));
  EXPECT_EQ(seen.types, (std::vector<std::string>{"ROS-Files", "TMS-Files", "DRS-Files"}));
  EXPECT_EQ(seen.type, 0);
  EXPECT_EQ(seen.title, "Open") << "the system's own title";
  EXPECT_EQ(seen.folder, folder);

  seen = Open(dialogs, FileType::Database, "Select a source file (from-file)", "league.drs");
  EXPECT_EQ(seen.chosen, std::optional(windowsName("league.drs")));
  // Types are counted in the order of the list above: rosters 0, team files 1, databases 2.
  EXPECT_EQ(seen.type, 2);
  EXPECT_EQ(seen.title, "Select a source file (from-file)");
  // The last file's folder, but not the roster itself: Enter must not hand it to a button that
  // rewrites databases.
  EXPECT_EQ(seen.folder, folder);
  EXPECT_EQ(seen.offered, "");

  seen = Open(dialogs, FileType::Database, "Select a destination file (to-file)", {});
  EXPECT_EQ(seen.chosen, std::nullopt);
  EXPECT_EQ(seen.title, "Select a destination file (to-file)");
  EXPECT_EQ(seen.offered, "") << "the merge's second dialog offers not its from-file";
  EXPECT_EQ(seen.folder, folder);
  // Once a to-file was chosen, the next merge's second dialog offers that one.
  seen = Open(dialogs, FileType::Database, "Select a destination file (to-file)", "pool.drs");
  // The two merge titles are remembered apart, although both ask for a database: after pool.drs
  // was chosen as the to-file, the from-file dialog still offers league.drs. Both dialogs here are
  // cancelled, which must leave the remembered names alone.
  seen = Open(dialogs, FileType::Database, "Select a source file (from-file)", {});
  EXPECT_EQ(seen.offered, "league.drs");
  seen = Open(dialogs, FileType::Database, "Select a destination file (to-file)", {});
  EXPECT_EQ(seen.offered, "pool.drs");
  seen = Open(dialogs, FileType::Database, {}, "league.drs");

  seen = Open(dialogs, FileType::Team, {}, {});
  EXPECT_EQ(seen.type, 1);
  EXPECT_EQ(seen.title, "Open") << "the merge's titles do not stay";
  EXPECT_EQ(seen.offered, "") << "not a database to a team-file dialog";

  // The team-file dialog in between was cancelled and offered nothing, yet the untitled database
  // dialog still has the name chosen before it.
  seen = Open(dialogs, FileType::Database, {}, {});
  EXPECT_EQ(seen.offered, "league.drs") << "a cancelled dialog forgets nothing";
}

TEST(WinDialogs, AStartFileIsOfferedByTheFirstDialogOfItsKind) {
  qvr::test::ScratchFolder dir;
  std::string ros = dir / "league.ros";
  for (char& c : ros)
    if (c == '/') c = '\\';
  qvr::test::WriteBytes(ros, {});
  // The second argument is the start file. No dialog has been used in this window yet, so whatever
  // is offered below comes from that argument.
  TMenyForm window(FolderOfPath(ros), ros);
  // A dialog of another kind comes first: it opens in the start file's folder without offering the
  // roster, and cancelling it must not use up the offer that the roster dialog makes next.
  Seen seen = Open(window.OwnDialogs(), FileType::Database, {}, {});
  EXPECT_EQ(seen.offered, "");
  EXPECT_EQ(seen.folder, FolderOfPath(ros));
  seen = Open(window.OwnDialogs(), FileType::Roster, {}, {});
  EXPECT_EQ(seen.offered, "league.ros");
  EXPECT_EQ(seen.folder, FolderOfPath(ros));
}

}  // namespace
}  // namespace qvr::win::test
