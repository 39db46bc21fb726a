// The main window's progress bar as the clean-ups drive it: hidden at rest with a range of 0
// to 100, shown for the work, one step per record, hidden again however the work ends.
#include <QProgressBar>
#include <QTest>

#include "app/gui/main_window.h"
#include "app/gui/qt_dialogs.h"
#include "gui_suites.h"

namespace qvr::gui::test {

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
};

static const bool registered = RegisterSuite<ProgressTest>("ProgressTest");

}  // namespace qvr::gui::test

#include "progress_test.moc"
