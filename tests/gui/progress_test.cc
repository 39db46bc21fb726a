// The main window's progress bar as the clean-ups drive it: hidden at rest with a range of 0
// to 100, shown for the work, one step per record, hidden again however the work ends.
#include <QProgressBar>
#include <QTest>

#include "gui/main_window.h"
#include "gui/qt_dialogs.h"
#include "gui_fixtures.h"
#include "gui_suites.h"
#include "sample/sample_league.h"

namespace qvr::gui::test {

namespace {

// Scripted answers, with the progress calls going to the window's real bar; notes what the
// bar showed at the open-file dialog, at the rewrite question and when it was to be hidden.
struct BarDialogs : HookedDialogs {
  TMenyForm* window = nullptr;  // the window these dialogs belong to

  struct Seen {
    bool visible = false;
    int maximum = -1, value = -1;
  };
  Seen atFileDialog, atQuestion, beforeHiding;

  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override {
    atFileDialog = Look();
    return HookedDialogs::ChooseFile(type, title);
  }
  Answer Ask(const Question& question) override {
    atQuestion = Look();
    return HookedDialogs::Ask(question);
  }
  void ShowProgress() override { Bar().ShowProgress(); }
  void SetProgressRange(int maximum) override { Bar().SetProgressRange(maximum); }
  void StepProgress() override { Bar().StepProgress(); }
  void HideProgress() override {
    beforeHiding = Look();
    Bar().HideProgress();
  }

 private:
  Dialogs& Bar() { return window->OwnDialogs(); }
  Seen Look() const {
    const QProgressBar* bar = window->ProgressBar();
    return {bar->isVisible(), bar->maximum(), bar->value()};
  }
};

}  // namespace

class ProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void barFollowsTheWork() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QProgressBar* bar = window.ProgressBar();
    Dialogs& dialogs = window.OwnDialogs();
    for (const int records : {0, 1, 7, 3000}) {
      dialogs.ShowProgress();
      QVERIFY(bar->isVisible());
      QCOMPARE(bar->value(), bar->minimum());
      dialogs.SetProgressRange(records);
      QCOMPARE(bar->minimum(), 0);
      QVERIFY(bar->maximum() > 0);  // never the busy indicator
      if (records > 0) {
        QCOMPARE(bar->maximum(), records);
        QCOMPARE(bar->value(), 0);
      }
      for (int i = 1; i <= records; ++i) {
        dialogs.StepProgress();
        if (i == records / 2) QCOMPARE(bar->value(), i);
      }
      QCOMPARE(bar->value(), bar->maximum());  // full when the last record has been handled
      dialogs.HideProgress();
      QVERIFY(!bar->isVisible());
      QCOMPARE(bar->maximum(), 100);
    }
    // Hidden again when the work ends before it ever got a range (a cancelled dialog).
    {
      ProgressShown shown(dialogs);
      QVERIFY(bar->isVisible());
    }
    QVERIFY(!bar->isVisible());
  }

  // The clean-ups show the bar before their open-file dialog, give it the database's length
  // before asking to rewrite, step it once a record and hide it however they end.
  void cleanUpsDriveTheWindowsBar() {
    constexpr int kRecords = 12;
    const struct {
      const char* button;
      bool confirm;
    } cases[] = {{"Button6", true}, {"Button6", false}, {"Button8", true}};
    for (const auto& c : cases) {
      qvr::test::ScratchFolder dir;
      WriteSampleLeague(dir.path(), 1, kRecords, KeepNothing());
      BarDialogs dialogs;
      TMenyForm window(QString(), &dialogs);
      dialogs.window = &window;
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      dialogs.files = {dir / "league.drs"};
      dialogs.answers = {c.confirm ? Answer::Yes : Answer::No};
      Press(window, "ToolButton3", c.button);
      QCOMPARE(dialogs.atQuestion.visible, true);
      QCOMPARE(dialogs.atQuestion.maximum, kRecords);
      QCOMPARE(dialogs.atQuestion.value, 0);
      QCOMPARE(dialogs.beforeHiding.value, c.confirm ? kRecords : 0);
      QVERIFY(!window.ProgressBar()->isVisible());
      QCOMPARE(window.ProgressBar()->maximum(), 100);
    }
    // "0-stats in DRS" shows the bar before the open-file dialog; cancelling that hides it.
    BarDialogs dialogs;
    TMenyForm window(QString(), &dialogs);
    dialogs.window = &window;
    window.show();
    dialogs.files = {std::nullopt};
    Press(window, "ToolButton3", "Button6");
    QVERIFY(dialogs.atFileDialog.visible);
    QVERIFY(!window.ProgressBar()->isVisible());
  }
};

static const bool registered = RegisterSuite<ProgressTest>("ProgressTest");

}  // namespace qvr::gui::test

#include "progress_test.moc"
