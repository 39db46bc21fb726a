// The page buttons run their flows: driven through the window with scripted dialogs on a
// small league, the table of flow cases that the Windows window passes too (a cancelled
// dialog does nothing, questions and input boxes come in order, "Operation Cancelled" ends
// the work, a failure shows the error box and nothing after it), and a press while a button
// runs is not taken.
#include <QTest>
#include <cstdio>

#include "gui_fixtures.h"
#include "gui_suites.h"
#include "sample/sample_league.h"
#include "window_cases.h"

namespace qvr::gui::test {

namespace {

using qvr::test::ScratchFolder;
using qvr::test::windows::FlowCase;
using qvr::test::windows::kFlowCases;
using qvr::test::windows::kTeams;
using qvr::test::windows::kUnassigned;

}  // namespace

class ButtonFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesButtonsRunTheirFlows() {
    for (const FlowCase& c : kFlowCases) {
      ScratchFolder dir;
      WriteSampleLeague(dir.path(), kTeams, kUnassigned, KeepNothing());
      if (c.removed != nullptr) std::remove((dir / c.removed).c_str());
      const auto before = qvr::test::windows::Snapshot(dir);
      HookedDialogs dialogs;
      qvr::test::windows::Script(c, dir, dialogs);
      TMenyForm window(QString(), &dialogs);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));

      Press(window, c.tool, c.button);

      const std::string mismatch =
          qvr::test::windows::FlowMismatch(c, dir, dialogs, before, window.session().currentFolder);
      QVERIFY2(mismatch.empty(), mismatch.c_str());
    }
  }

  void aPressWhileAButtonRunsIsNotTaken() {
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), kTeams, kUnassigned, KeepNothing());
    HookedDialogs dialogs;
    dialogs.files = {dir / "league.ros"};
    TMenyForm window(QString(), &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* zeroHits = window.findChild<QPushButton*>("Button10");
    auto* contractAge = window.findChild<QPushButton*>("Button17");
    QTest::mouseClick(window.findChild<QToolButton*>("ToolButton2"), Qt::LeftButton);
    int presses = 0;
    dialogs.atChooseFile = [&] {
      if (presses++ > 0) return;
      // A click delivered now, one that waits in the queue until the work ends, a page
      // switch, and a press from the program itself.
      QTest::mouseClick(zeroHits, Qt::LeftButton);
      const QPointF centre = contractAge->rect().center();
      const QPointF global = contractAge->mapToGlobal(centre);
      QCoreApplication::postEvent(contractAge, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                               Qt::LeftButton, Qt::NoModifier));
      QCoreApplication::postEvent(contractAge, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      QTest::mouseClick(window.findChild<QToolButton*>("ToolButton4"), Qt::LeftButton);
      contractAge->click();
    };
    QTest::mouseClick(zeroHits, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(presses, 1);
    QCOMPARE(dialogs.fileTypes.size(), size_t{1});
    QVERIFY(dialogs.asked.empty());
    QCOMPARE(window.CurrentPage(), Page::Roster);

    // Once the work has ended the window takes presses again.
    dialogs.files = {std::nullopt};
    QTest::mouseClick(contractAge, Qt::LeftButton);
    QCOMPARE(presses, 2);
  }
};

static const bool registered = RegisterSuite<ButtonFlowTest>("ButtonFlowTest");

}  // namespace qvr::gui::test

#include "button_flows_test.moc"
