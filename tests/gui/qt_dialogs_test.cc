// The real Qt boxes behind the buttons' dialogs, without a person: a timer finds the box the
// call opened, notes what it shows and presses one of its buttons.
#include "gui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "app/questions.h"
#include "fixtures.h"
#include "sample/sample_league.h"
#include "gui/main_window.h"
#include "gui_fixtures.h"
#include "gui_suites.h"

namespace qvr::gui::test {

namespace {

// A copy of what a message box showed, kept because the box is closed by the time the checks run.
// The defaults stand for a box that has no default button and no icon.
struct SeenBox {
  QString caption, text, informative, detailed;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Notes what `box` shows, then presses `press` (or Escape when it is NoButton).
void SeeAndPress(QMessageBox* box, SeenBox& seen, QMessageBox::StandardButton press) {
  // Everything is read before the press, since the press ends the box. defaultButton() is null
  // when a box has none, and that is noted as NoButton.
  seen = {box->windowTitle(),
          box->text(),
          box->informativeText(),
          box->detailedText(),
          box->standardButtons(),
          box->defaultButton() != nullptr ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton,
          box->icon()};
  // Escape goes through the box's own choice of escape button, which is the point of that case.
  // Any other value must be among the box's buttons, or button() returns null.
  if (press == QMessageBox::NoButton)
    QTest::keyClick(box, Qt::Key_Escape);
  else
    box->button(press)->click();
}

// One question with the box it must bring up, the button to press and the answer Ask must then
// return. The question is held by reference, so it has to outlive the table.
struct QuestionCase {
  const Question& question;
  const char* caption;
  const char* text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon;
  QMessageBox::StandardButton press;  // NoButton: Escape
  Answer answer;
};

}  // namespace

// Each box blocks its caller until it is closed. The tests therefore follow one order: arm
// WhenOpen with a handler that notes and closes the box, make the call that opens it, then compare
// the notes and the returned value.
class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void questionBoxesShowTheirExactTextsAndButtons() {
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    const auto yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // kChangeContract is listed twice to tell No from Escape: on a box with Cancel, Escape answers
    // Cancel. On kDevelopContract, which has only Yes and No, Escape answers No.
    const QuestionCase cases[] = {
        {questions::kUnsuspend, "Unsuspend as well?",
         "Contractless players suspended 99 games. Do you wish to unsuspend \"99-players\" who have a contract? ",
         yesNo, QMessageBox::NoIcon, QMessageBox::No, Answer::No},
        {questions::kDecreaseCondition, "Decrease Condition?",
         "Do you wish to decrease condition on unsigned players to 95? ", yesNo, QMessageBox::NoIcon, QMessageBox::Yes,
         Answer::Yes},
        {questions::kChangeAge, "Modify?",
         "Do you wish to increase (Yes) or decrease (no) every player's age by one? Else press cancel.", yesNoCancel,
         QMessageBox::NoIcon, QMessageBox::Cancel, Answer::Cancel},
        {questions::kChangeContract, "Modify?",
         "Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.",
         yesNoCancel, QMessageBox::NoIcon, QMessageBox::No, Answer::No},
        {questions::kChangeContract, "Modify?",
         "Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.",
         yesNoCancel, QMessageBox::NoIcon, QMessageBox::NoButton, Answer::Cancel},
        {questions::kDevelopAge, "Age players as well?",
         "Rerates done. Do you wish to age the players by one year as well?", yesNo, QMessageBox::NoIcon,
         QMessageBox::Yes, Answer::Yes},
        {questions::kDevelopContract, "Contract decrease?", "Do you wish to lower the contracts of the players?", yesNo,
         QMessageBox::NoIcon, QMessageBox::NoButton, Answer::No},
        {questions::kRerateAge, "Age players as well?",
         "Rerates done. Do you wish to age the players in the unassigned list by one year as well?", yesNo,
         QMessageBox::NoIcon, QMessageBox::Yes, Answer::Yes},
        {questions::kConfirmRewrite, "Status Progress", "Will now rewrite the file. OK?", yesNo, QMessageBox::Question,
         QMessageBox::No, Answer::No},
    };
    TMenyForm window;
    window.show();
    for (const QuestionCase& c : cases) {
      SeenBox seen;
      // Armed before Ask, which doesn't return until the box is closed. The handler writes to seen
      // and reads c by reference; both live through the call.
      WhenOpen<QMessageBox>([&](QMessageBox* box) { SeeAndPress(box, seen, c.press); });
      const Answer answer = window.OwnDialogs().Ask(c.question);
      QCOMPARE(seen.caption, QString::fromLatin1(c.caption));
      QCOMPARE(seen.text, QString::fromLatin1(c.text));
      QCOMPARE(seen.buttons, c.buttons);
      // Yes is the default in every box, even where the question offers Cancel, so plain Enter
      // agrees.
      QCOMPARE(seen.defaultButton, QMessageBox::Yes);
      QCOMPARE(seen.icon, c.icon);
      QCOMPARE(answer, c.answer);
    }
  }

  void messagesAndErrorsAreCaptionedWithTheProgramTitle() {
    TMenyForm window;
    window.show();
    SeenBox seen;
    WhenOpen<QMessageBox>([&](QMessageBox* box) { SeeAndPress(box, seen, QMessageBox::Ok); });
    window.OwnDialogs().Message("File called Awards.txt created.");
    QCOMPARE(seen.caption, QStringLiteral("QVR Routines"));
    QCOMPARE(seen.text, QStringLiteral("File called Awards.txt created."));
    QCOMPARE(seen.buttons, QMessageBox::Ok);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);

    // The same seen is used again; SeeAndPress assigns the whole struct, so nothing of the first
    // box is left in it.
    WhenOpen<QMessageBox>([&](QMessageBox* box) { SeeAndPress(box, seen, QMessageBox::Ok); });
    // The angle brackets look like a markup tag. The comparison below expects them in the text
    // just as they are, neither dropped nor escaped.
    window.OwnDialogs().ErrorBox("File not found.", "/league/<old>.tms");
    QCOMPARE(seen.caption, QStringLiteral("QVR Routines"));
    // The failure's own text, and under it in plain view why, and the file in full.
    QCOMPARE(seen.text, QStringLiteral("File not found.\n\nThe team file <old>.tms is not there.\n/league/<old>.tms"));
    QCOMPARE(seen.buttons, QMessageBox::Ok);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    // The informative and detailed texts must stay empty: the cause and the path belong in the
    // main text, where no extra click is needed to read them.
    QCOMPARE(seen.informative, QString());
    QCOMPARE(seen.detailed, QString());
  }

  // A button that fails says which file and why in its box, under the failure's own text, and
  // a roster nobody may write ends the button before it asks anything.
  void aFailedButtonNamesTheFileAndWhy() {
    // Each row breaks the sample league in one way: either remove or readOnly names a file and the
    // other is null. file is what the open-file dialog returns, which need not be the broken file.
    // pass is null where the first button is enough to bring up the failure.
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
      qvr::test::ScratchFolder dir;
      WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
      if (c.remove != nullptr) std::filesystem::remove(dir / c.remove);
      // Takes two steps because adding a permission leaves the others alone: all bits are cleared
      // first, then the owner's read bit is put back. A file with mode 0644 goes to 0000 and ends
      // as 0400.
      if (c.readOnly != nullptr)
        std::filesystem::permissions(dir / c.readOnly, std::filesystem::perms::all, std::filesystem::perm_options::remove);
      if (c.readOnly != nullptr)
        std::filesystem::permissions(dir / c.readOnly, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
      ShownFailures dialogs;
      TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
      // The window needs the dialogs to be built and the dialogs need the window's own ones, so
      // this second link is made once the window exists and before any button is pressed.
      dialogs.window = &window.OwnDialogs();
      window.show();
      dialogs.files = {dir / c.file};
      // Answers lie ready in case a button does ask something; the check on asked at the end of
      // the loop then reports the question.
      dialogs.answers = {Answer::Yes, Answer::Yes};
      SeenBox seen;
      // Armed before the first press, since that press may already open the box.
      WhenOpen<QMessageBox>([&](QMessageBox* box) { SeeAndPress(box, seen, QMessageBox::Ok); });
      Press(window, c.tool, c.button);
      if (c.pass != nullptr) QTest::mouseClick(window.SkillForm()->findChild<QPushButton*>(c.pass), Qt::LeftButton);
      // The box must name the file that is missing or read-only, not the one chosen: Modify Skills
      // is given league.drs but has to report league.ros.
      const QString failed = QString::fromStdString(dir / (c.remove != nullptr ? c.remove : c.readOnly));
      // The expected text is the failure, an empty line, the cause and then the full path on its
      // own line.
      QVERIFY2(seen.text == QString::fromLatin1(c.error) + "\n\n" + c.cause + "\n" + failed, qPrintable(seen.text));
      QCOMPARE(seen.icon, QMessageBox::Critical);
      QVERIFY2(dialogs.asked.empty(), c.label);
    }
  }

  void inputBoxesShowTheirCaptionPromptAndDefault() {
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
    TMenyForm window;
    window.show();
    for (const auto& c : boxes) {
      // OK, Cancel, and Escape, which closes the box as Cancel.
      for (const int close : {0, 1, 2}) {
        // Only the first way of closing accepts the text; the other two must give the same result
        // as each other.
        const bool ok = close == 0;
        QString caption, prompt, shownText;
        WhenOpen<QInputDialog>([&](QInputDialog* dialog) {
          caption = dialog->windowTitle();
          prompt = dialog->labelText();
          shownText = dialog->textValue();
          // Typed in all three cases, so Cancel and Escape also show that the text is thrown away.
          // The trailing x shows that Input returns what was typed without reading it as a number.
          dialog->setTextValue(QStringLiteral("2001x"));
          if (close == 0)
            dialog->accept();
          else if (close == 1)
            dialog->reject();
          else
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const std::optional<std::string> typed = window.OwnDialogs().Input(c.box);
        QCOMPARE(caption, QString::fromLatin1(c.caption));
        QCOMPARE(prompt, QString::fromLatin1(c.prompt));
        QCOMPARE(shownText, QString::fromLatin1(c.defaultText));
        // A cancelled box gives nullopt, which is distinct from an empty text.
        QCOMPARE(typed, ok ? std::optional<std::string>("2001x") : std::nullopt);
      }
    }
  }

  void openFileDialogIsPresetPerTypeAndRemembersTheLastFile() {
    qvr::test::ScratchFolder dir;
    const std::string ros = dir / "league.ros";
    const std::string drs = dir / "league.drs";
    // Empty files are enough, because the test only picks names and never has a league read.
    qvr::test::WriteBytes(ros, {});
    qvr::test::WriteBytes(drs, {});
    TMenyForm window(QString::fromStdString(dir.path()));
    window.show();

    struct Seen {
      QString title, filter, directory, offered;
      QStringList filters;
      std::optional<std::string> chosen;
    };
    // Opens one dialog, notes its presets and closes it; an empty choose means cancel. The handler
    // keeps its own copy of choose but writes to seen by reference, which works because ChooseFile
    // blocks until the dialog is closed.
    const auto open = [&](FileType type, std::string_view title, const std::string& choose) {
      Seen seen;
      WhenOpen<QFileDialog>([&seen, choose](QFileDialog* dialog) {
        // selectedFiles().value(0) gives an empty string instead of failing on an empty list. The
        // last member is only a placeholder until ChooseFile has returned.
        seen = {dialog->windowTitle(),
                dialog->selectedNameFilter(),
                dialog->directory().absolutePath(),
                dialog->selectedFiles().value(0),
                dialog->nameFilters(),
                std::nullopt};
        if (choose.empty()) {
          dialog->reject();
        } else {
          // Typed into the name box, as a person would.
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          dialog->activateWindow();
          // Focus is set only once the dialog is active, but the text and the Return key go
          // straight to the name box either way.
          if (QTest::qWaitForWindowActive(dialog)) name->setFocus();
          name->setText(QString::fromStdString(choose));
          QTest::keyClick(name, Qt::Key_Return);
        }
      });
      // Assigned after the handler has run, as the handler replaces the whole struct and would
      // wipe an earlier value.
      seen.chosen = window.OwnDialogs().ChooseFile(type, title);
      return seen;
    };

    // All three filters are offered whatever the type; the type only decides which is selected.
    // The order matters, since the checks below use types[0] to types[2].
    const QStringList types = {"ROS-Files (*.ros)", "TMS-Files (*.tms)", "DRS-Files (*.drs)"};
    Seen seen = open(FileType::Roster, {}, ros);
    QCOMPARE(seen.chosen, std::optional(ros));
    QCOMPARE(seen.filters, types);
    QCOMPARE(seen.filter, types[0]);
    QCOMPARE(seen.title, QStringLiteral("Open"));
    QCOMPARE(seen.directory, QString::fromStdString(dir.path()));

    seen = open(FileType::Database, "Select a source file (from-file)", drs);
    QCOMPARE(seen.chosen, std::optional(drs));
    QCOMPARE(seen.filter, types[2]);
    QCOMPARE(seen.title, QStringLiteral("Select a source file (from-file)"));
    // The last file's folder, but not the roster itself: Enter must not hand it to a button
    // that rewrites databases.
    QCOMPARE(seen.directory, QString::fromStdString(dir.path()));
    // With nothing selected, QFileDialog reports its current folder as the selected file, so the
    // folder's path here means that no file is offered.
    QCOMPARE(seen.offered, QString::fromStdString(dir.path()));

    // The merge's second dialog opens in the same folder and offers nothing: Enter must not
    // make the from-file the to-file too.
    seen = open(FileType::Database, "Select a destination file (to-file)", {});
    QCOMPARE(seen.chosen, std::nullopt);
    QCOMPARE(seen.title, QStringLiteral("Select a destination file (to-file)"));
    QCOMPARE(seen.directory, QString::fromStdString(dir.path()));
    QCOMPARE(seen.offered, QString::fromStdString(dir.path()));
    // Once a to-file was chosen, the next merge's second dialog offers that one.
    const std::string pool = dir / "pool.drs";
    // No pool.drs was written, so this also shows that the to-file dialog takes a name that
    // doesn't exist yet.
    seen = open(FileType::Database, "Select a destination file (to-file)", pool);
    QCOMPARE(seen.chosen, std::optional(pool));
    // From here both merge dialogs are cancelled just to see their offers: each title has its own
    // last file, league.drs for the source and pool.drs for the destination.
    seen = open(FileType::Database, "Select a source file (from-file)", {});
    QCOMPARE(seen.offered, QString::fromStdString(drs));
    seen = open(FileType::Database, "Select a destination file (to-file)", {});
    QCOMPARE(seen.offered, QString::fromStdString(pool));
    // Chosen without a title, so that the last check below has a file for a plain database dialog
    // to remember.
    seen = open(FileType::Database, {}, drs);

    seen = open(FileType::Team, {}, {});
    QCOMPARE(seen.filter, types[1]);
    QCOMPARE(seen.title, QStringLiteral("Open"));         // the merge's titles do not stay
    QCOMPARE(seen.offered, QString::fromStdString(dir.path()));  // not a database to a team-file dialog

    // The cancelled team-file dialog came in between, and league.drs must still be offered after
    // it.
    seen = open(FileType::Database, {}, {});
    QCOMPARE(seen.offered, QString::fromStdString(drs));  // a cancelled dialog forgets nothing
  }
};

// Runs during static initialisation, as the other suites do, so adding a suite takes no more than
// this line in its own source.
static const bool registered = RegisterSuite<QtDialogsTest>("QtDialogsTest");

}  // namespace qvr::gui::test

#include "qt_dialogs_test.moc"
