// The Qt window without a mouse: Ctrl+1 to Ctrl+4 show the pages, Tab goes through a page's
// buttons row by row, Enter and Space press the focused button, and what the command line
// asks for is read as a folder, a file, the version or a mistake.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "gui/main_window.h"
#include "gui/start_up.h"
#include "gui_fixtures.h"
#include "gui_suites.h"
#include "window_cases.h"

namespace qvr::gui::test {

namespace {

using qvr::test::windows::ExpectedPage;
using qvr::test::windows::kPages;

Qt::Key DigitKey(char digit) { return static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')); }

bool Shown(TMenyForm& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlAndADigitShowEachPage() {
    TMenyForm window;
    QVERIFY(Shown(window));
    for (const ExpectedPage& from : kPages) {
      for (const ExpectedPage& to : kPages) {
        QTest::keyClick(&window, DigitKey(from.key), Qt::ControlModifier);
        QTest::keyClick(&window, DigitKey(to.key), Qt::ControlModifier);
        QCOMPARE(window.CurrentPage(), to.id);
        // The keyboard is on the shown page, never left behind on a hidden one.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == nullptr || focus->isVisible());
      }
    }
    QTest::keyClick(&window, Qt::Key_1);  // without Ctrl, a digit is nothing
    QCOMPARE(window.CurrentPage(), std::end(kPages)[-1].id);
  }

  void tabGoesThroughEachPagesButtonsRowByRow() {
    TMenyForm window;
    QVERIFY(Shown(window));
    for (const ExpectedPage& page : kPages) {
      QTest::keyClick(&window, DigitKey(page.key), Qt::ControlModifier);
      const std::vector<std::string> order = qvr::test::windows::TabOrder(page.page);
      window.findChild<QWidget*>(QString::fromStdString(order.front()))->setFocus();
      std::vector<std::string> seen;
      for (size_t i = 0; i < 2 * order.size(); ++i) {
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      std::vector<std::string> twice = order;
      twice.insert(twice.end(), order.begin(), order.end());  // and round again to the first
      QCOMPARE(seen, twice);
    }
  }

  void enterAndSpacePressTheFocusedButton() {
    HookedDialogs dialogs;
    TMenyForm window(QString(), &dialogs);
    QVERIFY(Shown(window));
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    auto* zeroHits = window.findChild<QPushButton*>("Button10");
    zeroHits->setFocus();
    dialogs.files = {std::nullopt, std::nullopt};
    QTest::keyClick(zeroHits, Qt::Key_Return);
    QCOMPARE(dialogs.fileTypes.size(), size_t{1});  // Enter pressed 0-hits
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(dialogs.fileTypes.size(), size_t{2});  // Space pressed Development

    QTest::keyClick(&window, Qt::Key_4, Qt::ControlModifier);
    auto* exit = window.findChild<QPushButton*>("Button16");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Enter);
    QVERIFY(!window.isVisible());  // Enter on Exit ends the window
  }

  void theCommandLineNamesAFolderAFileOrWhatIsAsked() {
    qvr::test::ScratchFolder dir;
    qvr::test::WriteBytes(dir / "league.ros", {});
    const std::string folder = dir.path();
    const struct {
      std::vector<std::string> arguments;
      StartUp::Kind kind;
      std::string folder, file, error;
    } cases[] = {
        {{}, StartUp::Kind::Window, {}, {}, {}},
        {{folder}, StartUp::Kind::Window, folder, {}, {}},
        {{folder + "/league.ros"}, StartUp::Kind::Window, folder, folder + "/league.ros", {}},
        {{"--version"}, StartUp::Kind::Version, {}, {}, {}},
        {{folder, "--help"}, StartUp::Kind::Help, {}, {}, {}},
        {{folder + "/missing.ros"}, StartUp::Kind::Wrong, {}, {},
         "qvrstuff: no such file or folder: " + folder + "/missing.ros"},
        {{folder, folder}, StartUp::Kind::Wrong, {}, {}, "qvrstuff: one file or folder at most"},
        {{"--colour"}, StartUp::Kind::Wrong, {}, {}, "qvrstuff: unknown option --colour"},
    };
    for (const auto& c : cases) {
      const StartUp start = ReadStartUp(c.arguments);
      QCOMPARE(start.kind, c.kind);
      QCOMPARE(start.folder, c.folder);
      QCOMPARE(start.file, c.file);
      QCOMPARE(start.error, c.error);
    }
  }
};

static const bool registered = RegisterSuite<KeyboardTest>("KeyboardTest");

}  // namespace qvr::gui::test

#include "keyboard_test.moc"
