// The page buttons run their flows: driven through the window with scripted dialogs, a
// cancelled dialog does nothing, questions are asked in order, a failure shows the error box
// and nothing after it, and a press while a button runs is not taken.
#include <QTest>

#include "gui_fixtures.h"
#include "gui_suites.h"

namespace qvr::gui::test {

namespace {

using qvr::test::Player;
using qvr::test::ReadBytes;
using qvr::test::ReadRecords;
using qvr::test::ScratchFolder;

const std::string kAgeQuestion =
    "Modify?|Do you wish to increase (Yes) or decrease (no) every player's age by one? Else press cancel.";
const std::string kContractQuestion =
    "Modify?|Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.";

using Strings = std::vector<std::string>;

// A roster of one player (age 30, contract 2, 40 hits) and an empty slot.
struct League {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  League() {
    TRosPlayer p = Player("Ola Berg", 0, 30);
    p.Contract = 2;
    p.Hits = 40;
    qvr::test::WriteRecords(ros, std::vector{p, qvr::test::EmptySlot()});
  }
  TRosPlayer First() const { return ReadRecords<TRosPlayer>(ros)[0]; }
};

struct FlowCase {
  const char* label;
  const char* tool;
  const char* button;
  bool chooseFile;  // false: the open-file dialog is cancelled
  bool missingFile;
  std::vector<Answer> answers;
  Strings asked;
  Strings messages;
  Strings errors;
  std::function<void(const League&)> check;  // what the roster holds afterwards
};

}  // namespace

class ButtonFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesButtonsRunTheirFlows() {
    const FlowCase cases[] = {
        {"0-hits, dialog cancelled", "ToolButton2", "Button10", false, false, {}, {}, {}, {},
         [](const League& l) { QCOMPARE(int{l.First().Hits}, 40); }},
        {"0-hits", "ToolButton2", "Button10", true, false, {}, {}, {}, {},
         [](const League& l) { QCOMPARE(int{l.First().Hits}, 0); }},
        {"Contract & Age, dialog cancelled", "ToolButton2", "Button17", false, false, {}, {}, {}, {},
         [](const League& l) { QCOMPARE(int{l.First().Age}, 30); }},
        {"Contract & Age, age cancelled, contract up", "ToolButton2", "Button17", true, false,
         {Answer::Cancel, Answer::Yes}, {kAgeQuestion, kContractQuestion}, {}, {},
         [](const League& l) {
           QCOMPARE(int{l.First().Age}, 30);
           QCOMPARE(int{l.First().Contract}, 3);
         }},
        {"Contract & Age, age down, contract down", "ToolButton2", "Button17", true, false,
         {Answer::No, Answer::No}, {kAgeQuestion, kContractQuestion}, {}, {},
         [](const League& l) {
           QCOMPARE(int{l.First().Age}, 29);
           QCOMPARE(int{l.First().Contract}, 1);
         }},
        {"Contract & Age on a missing roster", "ToolButton2", "Button17", true, true, {Answer::Yes, Answer::Yes},
         {kAgeQuestion}, {}, {"File not found."}, nullptr},
    };
    for (const FlowCase& c : cases) {
      League league;
      const std::vector<char> before = ReadBytes(league.ros);
      HookedDialogs dialogs;
      dialogs.files = {c.chooseFile ? std::optional(c.missingFile ? league.dir / "missing.ros" : league.ros)
                                    : std::nullopt};
      dialogs.answers = {c.answers.begin(), c.answers.end()};
      TMenyForm window(QString(), &dialogs);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      Press(window, c.tool, c.button);
      QVERIFY2(dialogs.files.empty(), c.label);  // the open-file dialog came once
      QCOMPARE(dialogs.asked, c.asked);
      QCOMPARE(dialogs.messages, c.messages);
      QCOMPARE(dialogs.errors, c.errors);
      if (!c.chooseFile || c.missingFile) QVERIFY2(ReadBytes(league.ros) == before, c.label);
      if (c.check) c.check(league);
      if (c.chooseFile) QCOMPARE(window.session().currentFolder, league.dir.path());
    }
  }

  void aPressWhileAButtonRunsIsNotTaken() {
    League league;
    HookedDialogs dialogs;
    dialogs.files = {league.ros};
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
      const QPoint centre = contractAge->rect().center();
      QCoreApplication::postEvent(contractAge, new QMouseEvent(QEvent::MouseButtonPress, centre, contractAge->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
      QCoreApplication::postEvent(contractAge, new QMouseEvent(QEvent::MouseButtonRelease, centre, contractAge->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      QTest::mouseClick(window.findChild<QToolButton*>("ToolButton4"), Qt::LeftButton);
      contractAge->click();
    };
    QTest::mouseClick(zeroHits, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(presses, 1);
    QCOMPARE(dialogs.fileTypes.size(), size_t{1});
    QVERIFY(dialogs.asked.empty());
    QCOMPARE(window.CurrentPage(), Page::Roster);
    QCOMPARE(int{league.First().Hits}, 0);

    // Once the work has ended the window takes presses again.
    dialogs.files = {std::nullopt};
    QTest::mouseClick(contractAge, Qt::LeftButton);
    QCOMPARE(presses, 2);
  }
};

static const bool registered = RegisterSuite<ButtonFlowTest>("ButtonFlowTest");

}  // namespace qvr::gui::test

#include "button_flows_test.moc"
