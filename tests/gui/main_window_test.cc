// The main window as it opens: size and frame, the tool bar, the four pages and every push
// button's caption, place and hint, page switching and Exit.
#include "gui/main_window.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "gui/qt_dialogs.h"
#include "gui_fixtures.h"
#include "gui_suites.h"
#include "window_cases.h"

namespace qvr::gui::test {

namespace {

// Where a widget lies in the window's client area.
QRect ClientRect(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

using qvr::test::windows::ExpectedButton;
using qvr::test::windows::ExpectedPage;
using qvr::test::windows::kPages;

// The expected places hold left, top, width and height, the order QRect's constructor takes, so
// one comparison with ClientRect checks both position and size.
QRect Rect(const qvr::test::windows::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The pages that can be seen.
QStringList VisiblePages(const TMenyForm& window) {
  QStringList shown;
  // isVisible() also depends on the ancestors, so the list stays empty until the window itself is
  // shown. The names come out in the order of kPages, and a page name the window doesn't know
  // would be a null dereference here.
  for (const ExpectedPage& page : kPages)
    if (window.findChild<QGroupBox*>(page.page)->isVisible()) shown << page.page;
  return shown;
}

}  // namespace

// QTest runs each private slot as a test of its own, and each builds a fresh TMenyForm, so no
// page, hint or open form carries over to the next. Widgets are found by object name, which makes
// those names part of what the window must keep.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheAboutPageWithTheBarHidden() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("QVRStuff"));
    QCOMPARE(window.size(), QSize(qvr::test::windows::kClientWidth, qvr::test::windows::kClientHeight));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(VisiblePages(window), QStringList{"grpAbout"});
    QCOMPARE(window.CurrentPage(), Page::About);
    QVERIFY(!window.ProgressBar()->isVisible());
    // The bar is still hidden here, but mapTo() and size() read its geometry and not its
    // visibility, so its place can be checked before any work shows it.
    QCOMPARE(ClientRect(window.ProgressBar()), Rect(qvr::test::windows::kProgressPlace));
    QCOMPARE(window.ProgressBar()->minimum(), 0);
    QCOMPARE(window.ProgressBar()->maximum(), 100);
    QVERIFY(!window.SkillForm()->isVisible());

    const auto* version = window.findChild<QLabel*>("lblVersionText");
    const auto* number = window.findChild<QLabel*>("lblVersion");
    QCOMPARE(version->text(), QStringLiteral("QVRStuff version"));
    QCOMPARE(number->text(), QStringLiteral("1.31"));
    QVERIFY(number->isVisible() && number->font().bold());
    QCOMPARE(number->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(number->mapTo(&window, QPoint()).y(), 8 + 24);
    // x() and geometry() are relative to each label's own parent, so this comparison means
    // something only while both labels share one.
    QVERIFY(number->x() > version->geometry().right());  // follows it on the same line
    QCOMPARE(window.findChild<QLabel*>("lblReadme")->text(), QStringLiteral("Please read the readme.txt for help"));

    const auto* hint = window.findChild<QLabel*>("Label1");
    QCOMPARE(hint->text(), QStringLiteral("Hold mouse over button for an explanation of what it does."));
    // Only the corner and, below, the width are pinned down; the label's height is left to the
    // window.
    QCOMPARE(ClientRect(hint).topLeft(), QPoint(qvr::test::windows::kHintPlace.left, qvr::test::windows::kHintPlace.top));
    QCOMPARE(hint->width(), 305);
    QVERIFY(hint->alignment() & Qt::AlignHCenter);
    QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  }

  void pagesAreBoldNavyGroupBoxesAtOnePlace() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const ExpectedPage& expected : kPages) {
      const auto* page = window.findChild<QGroupBox*>(expected.page);
      QVERIFY2(page != nullptr, expected.page);
      QTest::mouseClick(window.findChild<QToolButton*>(expected.tool), Qt::LeftButton);
      QCOMPARE(page->title(), QString::fromLatin1(expected.caption));
      // All pages are held to one and the same rectangle. They lie on top of each other, so which
      // page the user sees depends on visibility alone.
      QCOMPARE(ClientRect(page), Rect(qvr::test::windows::kPagePlace));
      QVERIFY(page->font().bold());
      QCOMPARE(page->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
  }

  void toolBarHasTheFourCaptionedImageButtons() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* bar = window.findChild<QToolBar*>("ToolBar1");
    // toolBarArea() wants a non-const pointer although it only looks the bar up, hence the cast.
    QCOMPARE(window.toolBarArea(const_cast<QToolBar*>(bar)), Qt::LeftToolBarArea);
    QCOMPARE(ClientRect(bar).left(), 0);
    QCOMPARE(bar->width(), 53);
    QVERIFY(!bar->isMovable());
    // Starts one button height above the bar, so the first button passes at y 0 or lower down.
    // Each next one must lie at least 52 further: 0, 52, 104, 156 is the tightest stack allowed.
    int lastTop = -52;
    for (const ExpectedPage& expected : kPages) {
      const auto* button = window.findChild<QToolButton*>(expected.tool);
      QVERIFY2(button != nullptr, expected.tool);
      QCOMPARE(button->text(), QString::fromLatin1(expected.toolCaption));
      QCOMPARE(button->toolTip(), QString::fromLatin1(expected.toolTip));
      QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
      QCOMPARE(button->iconSize(), QSize(32, 32));
      QVERIFY(!button->icon().isNull());
      QCOMPARE(button->size(), QSize(51, 52));
      QVERIFY(button->autoRaise());                                            // flat
      // right() is x + width - 1: a button 51 wide at x 0 ends at 50, and in a bar 53 wide x may
      // be 2 at most.
      QVERIFY(button->x() >= 0 && button->geometry().right() < bar->width());  // fits the bar
      QVERIFY(button->y() >= lastTop + 52);                                    // one per row
      QVERIFY2(button->geometry().bottom() < bar->height(), expected.tool);  // none cut off below
      lastTop = button->y();
    }
  }

  void everyPushButtonHasItsCaptionPlaceAndHint() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const ExpectedButton& expected : qvr::test::windows::kButtons) {
      const auto* button = window.findChild<QPushButton*>(expected.name);
      QVERIFY2(button != nullptr, expected.name);
      QCOMPARE(button->parentWidget()->objectName(), QString::fromLatin1(expected.page));
      QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
      QVERIFY2(QKeySequence::mnemonic(button->text()).isEmpty(), expected.name);  // "&&" is a plain "&"
      QCOMPARE(ClientRect(button), Rect(expected.place));
      // The group boxes are bold and a child widget takes over its parent's font, so the buttons
      // have to be set back to normal weight.
      QCOMPARE(button->font().bold(), false);
      QVERIFY2(button->isEnabled(), expected.name);  // every button has its work
      const QString hint = expected.hint != nullptr ? QString::fromLatin1(expected.hint) : QString();
      // A hint is expected in the accessible description of every button that has one, but as a
      // tool tip only where hintShown is set. A button without a hint must have both empty.
      QCOMPARE(button->accessibleDescription(), hint);
      QCOMPARE(button->toolTip(), expected.hintShown ? hint : QString());
    }
    // The loop finds every expected button; the count shows that there are no others. The skill
    // form's buttons are subtracted because the recursive search reaches them through the window.
    QCOMPARE(window.findChildren<QPushButton*>(QString(), Qt::FindChildrenRecursively).size() -
                 window.SkillForm()->findChildren<QPushButton*>().size(),
             qsizetype{std::size(qvr::test::windows::kButtons)});
  }

  void eachToolButtonShowsItsOwnPageOnly() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every page after every other, each pressed twice.
    for (const ExpectedPage& from : kPages) {
      // The pairs include a page with itself, and the second press makes sure that clicking the
      // tool of the page already shown doesn't hide it.
      for (const ExpectedPage& to : kPages) {
        QTest::mouseClick(window.findChild<QToolButton*>(from.tool), Qt::LeftButton);
        for (int press = 0; press < 2; ++press) {
          QTest::mouseClick(window.findChild<QToolButton*>(to.tool), Qt::LeftButton);
          QCOMPARE(VisiblePages(window), QStringList{to.page});
          QCOMPARE(window.CurrentPage(), to.id);
        }
      }
    }
    QVERIFY(!window.ProgressBar()->isVisible());
  }

  void outputsPageShowsItsEightButtons() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QToolButton*>("ToolButton1"), Qt::LeftButton);
    int shown = 0;
    for (const ExpectedButton& expected : qvr::test::windows::kButtons) {
      // Wrapping the name in a QByteArray compares the text; two plain char pointers would compare
      // addresses.
      const bool onOutputs = QByteArray(expected.page) == "grpOutputs";
      QCOMPARE(window.findChild<QPushButton*>(expected.name)->isVisible(), onOutputs);
      shown += onOutputs;
    }
    // Without this count the loop would also pass if the table named no button on grpOutputs at
    // all.
    QCOMPARE(shown, 8);
  }

  // While a button waits for another command on the same league, the hint line says so; it
  // says its own text again once the button's work has ended.
  void aWaitIsToldOnTheHintLineUntilTheButtonEnds() {
    // Declared before the window, which is given a pointer to it, so it is destroyed after the
    // window.
    HookedDialogs dialogs;
    // The button's file dialog is answered as cancelled, so its work ends at once and needs no
    // league on disk.
    dialogs.files = {std::nullopt};
    TMenyForm window(QString(), &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* hint = window.findChild<QLabel*>("Label1");
    const QString atRest = hint->text();
    const std::string waiting = "Waiting for another command working on the league in /home/gm/league to end...";
    // The hint line is reached through the window's own dialogs; the scripted ones only answer the
    // button.
    window.OwnDialogs().Waiting(waiting);
    QCOMPARE(hint->text(), QString::fromStdString(waiting));
    Press(window, "ToolButton2", "Button10");
    QCOMPARE(hint->text(), atRest);
  }

  void exitClosesTheWindow() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Opened first, so that the last check shows Exit taking the skill form along and doesn't pass
    // merely because the form was never shown.
    window.SkillForm()->show();
    QTest::mouseClick(window.findChild<QPushButton*>("Button16"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.SkillForm()->isVisible());
  }
};

// The static's initialiser makes the call during program start-up, so the suite needs no mention
// by name in a main function here.
static const bool registered = RegisterSuite<MainWindowTest>("MainWindowTest");

}  // namespace qvr::gui::test

#include "main_window_test.moc"
