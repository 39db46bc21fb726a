// The main window as it opens: size and frame, the tool bar, the four pages and every push
// button's caption, place and hint, page switching and Exit.
#include "app/gui/main_window.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/gui/qt_dialogs.h"
#include "gui_fixtures.h"
#include "gui_suites.h"

namespace qvr::gui::test {

namespace {

// Where a widget lies in the window's client area.
QRect ClientRect(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

struct ExpectedButton {
  const char* name;
  const char* page;
  const char* caption;
  QRect place;       // in the client area
  const char* hint;  // nullptr: none
  bool hintShown;
};

const ExpectedButton kExpected[] = {
    {"Button12", "grpOutputs", "Retire", {80, 32, 89, 41}, "Creates a file with potential retirees", true},
    {"Button13",
     "grpOutputs",
     "Awards",
     {176, 32, 89, 41},
     "Creates a file with suggested awards in some categories.",
     true},
    {"Button15",
     "grpOutputs",
     "Output Name/Pos",
     {272, 32, 89, 41},
     "Outputs a list of all players in a DRS-file along with their position within parenthisis",
     true},
    {"Button7",
     "grpOutputs",
     "Stats-> CSV",
     {80, 88, 89, 41},
     "Run this after each regular season to get stats outputted in semi-colon separated textfiles.",
     true},
    {"Button14",
     "grpOutputs",
     "Output Nation",
     {176, 88, 89, 41},
     "Outputs a textfile with each player's name, nation, position and overall-skill",
     true},
    {"Button2",
     "grpOutputs",
     "Rookie-games",
     {272, 88, 89, 41},
     "Creates a list of all players in league who are no longer rookies. Requires \"last year's\" ROS file.",
     true},
    {"Button18", "grpOutputs", "To XML", {80, 144, 89, 41}, nullptr, false},
    {"Button19", "grpOutputs", "ROS -> CSV", {176, 144, 89, 41}, nullptr, false},
    {"Button1",
     "grpROS",
     "ROS -> DRS",
     {80, 32, 89, 41},
     "Creates a NEW DRS file from your roster file. Good if you have modified your players in the Roster screens. "
     "However, any unassigned players will be lost.",
     true},
    {"Button5",
     "grpROS",
     "Holdouts",
     {176, 32, 89, 41},
     "Gives all unsigned players a suspension of 99 and removes any suspensions of 99 if a player has a contract.",
     true},
    {"Button17", "grpROS", "Contract && Age", {272, 32, 89, 41}, "Increase/Decrease contracts and ages", true},
    {"Button11",
     "grpROS",
     "Dump Overage",
     {80, 88, 89, 41},
     "Run on a DRS-file to create a new file with player above a certain age.",
     true},
    {"Button10", "grpROS", "0-hits", {176, 88, 89, 41}, "Sets the hit-stat to 0 for all players", true},
    {"Button20",
     "grpROS",
     "Development",
     {272, 88, 89, 41},
     "This routine is used after a season on your REGULAR season files. It develops players based on several "
     "factors.",
     true},
    {"Button8", "grpDRS", "Remove Used", {80, 32, 89, 41}, nullptr, false},
    {"Button9", "grpDRS", "Modify Skills", {176, 32, 89, 41}, nullptr, false},
    {"Button6", "grpDRS", "0-stats in DRS", {272, 32, 89, 41}, "Zeroes out all stats for players in DRS files.", false},
    {"Button3", "grpDRS", "Merge DRS", {80, 88, 89, 41}, "Merges two DRS files into one.", true},
    {"Button4",
     "grpDRS",
     "Re Rate DRS",
     {176, 88, 89, 41},
     "Rerates all unassigned players. Option to add 1 to age as well.",
     true},
    {"Button16", "grpAbout", "Exit", {288, 152, 73, 25}, nullptr, false},
};

struct ExpectedPage {
  const char* tool;
  const char* toolCaption;
  const char* page;
  const char* caption;
  Page id;
};

const ExpectedPage kPages[] = {
    {"ToolButton1", "Outputs", "grpOutputs", "Outputs", Page::Outputs},
    {"ToolButton2", "ROS-Ops", "grpROS", "Roster Operations", Page::Roster},
    {"ToolButton3", "DRS-Ops", "grpDRS", "DRS Operations (Database)", Page::Database},
    {"ToolButton4", "About", "grpAbout", "About QVR Stuff", Page::About},
};

// The pages that can be seen.
QStringList VisiblePages(const TMenyForm& window) {
  QStringList shown;
  for (const ExpectedPage& page : kPages)
    if (window.findChild<QGroupBox*>(page.page)->isVisible()) shown << page.page;
  return shown;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheAboutPageWithTheBarHidden() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("QVRStuff"));
    QCOMPARE(window.size(), QSize(386, 235));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(VisiblePages(window), QStringList{"grpAbout"});
    QCOMPARE(window.CurrentPage(), Page::About);
    QVERIFY(!window.ProgressBar()->isVisible());
    QCOMPARE(ClientRect(window.ProgressBar()), QRect(64, 224, 305, 9));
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
    QVERIFY(number->x() > version->geometry().right());  // follows it on the same line
    QCOMPARE(window.findChild<QLabel*>("lblReadme")->text(), QStringLiteral("Please read the readme.txt for help"));

    const auto* hint = window.findChild<QLabel*>("Label1");
    QCOMPARE(hint->text(), QStringLiteral("Hold mouse over button for an explanation of what it does."));
    QCOMPARE(ClientRect(hint).topLeft(), QPoint(64, 208));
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
      QCOMPARE(ClientRect(page), QRect(72, 8, 297, 193));
      QVERIFY(page->font().bold());
      QCOMPARE(page->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
  }

  void toolBarHasTheFourCaptionedImageButtons() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* bar = window.findChild<QToolBar*>("ToolBar1");
    QCOMPARE(window.toolBarArea(const_cast<QToolBar*>(bar)), Qt::LeftToolBarArea);
    QCOMPARE(ClientRect(bar).left(), 0);
    QCOMPARE(bar->width(), 53);
    QVERIFY(!bar->isMovable());
    int lastTop = -52;
    for (const ExpectedPage& expected : kPages) {
      const auto* button = window.findChild<QToolButton*>(expected.tool);
      QVERIFY2(button != nullptr, expected.tool);
      QCOMPARE(button->text(), QString::fromLatin1(expected.toolCaption));
      QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
      QCOMPARE(button->iconSize(), QSize(32, 32));
      QVERIFY(!button->icon().isNull());
      QCOMPARE(button->size(), QSize(51, 52));
      QVERIFY(button->autoRaise());                                            // flat
      QVERIFY(button->x() >= 0 && button->geometry().right() < bar->width());  // fits the bar
      QVERIFY(button->y() >= lastTop + 52);                                    // one per row
      lastTop = button->y();
    }
  }

  void everyPushButtonHasItsCaptionPlaceAndHint() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const ExpectedButton& expected : kExpected) {
      const auto* button = window.findChild<QPushButton*>(expected.name);
      QVERIFY2(button != nullptr, expected.name);
      QCOMPARE(button->parentWidget()->objectName(), QString::fromLatin1(expected.page));
      QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
      QVERIFY2(QKeySequence::mnemonic(button->text()).isEmpty(), expected.name);  // "&&" is a plain "&"
      QCOMPARE(ClientRect(button), expected.place);
      QCOMPARE(button->font().bold(), false);
      QVERIFY2(button->isEnabled(), expected.name);  // every button has its work
      const QString hint = expected.hint != nullptr ? QString::fromLatin1(expected.hint) : QString();
      QCOMPARE(button->accessibleDescription(), hint);
      QCOMPARE(button->toolTip(), expected.hintShown ? hint : QString());
    }
    QCOMPARE(window.findChildren<QPushButton*>(QString(), Qt::FindChildrenRecursively).size() -
                 window.SkillForm()->findChildren<QPushButton*>().size(),
             qsizetype{std::size(kExpected)});
  }

  void eachToolButtonShowsItsOwnPageOnly() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every page after every other, each pressed twice.
    for (const ExpectedPage& from : kPages) {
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
    for (const ExpectedButton& expected : kExpected) {
      const bool onOutputs = QByteArray(expected.page) == "grpOutputs";
      QCOMPARE(window.findChild<QPushButton*>(expected.name)->isVisible(), onOutputs);
      shown += onOutputs;
    }
    QCOMPARE(shown, 8);
  }

  // While a button waits for another command on the same league, the hint line says so; it
  // says its own text again once the button's work has ended.
  void aWaitIsToldOnTheHintLineUntilTheButtonEnds() {
    HookedDialogs dialogs;
    dialogs.files = {std::nullopt};
    TMenyForm window(QString(), &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* hint = window.findChild<QLabel*>("Label1");
    const QString atRest = hint->text();
    const std::string waiting = "Waiting for another command working on the league in /home/gm/league to end...";
    window.OwnDialogs().Waiting(waiting);
    QCOMPARE(hint->text(), QString::fromStdString(waiting));
    Press(window, "ToolButton2", "Button10");
    QCOMPARE(hint->text(), atRest);
  }

  void exitClosesTheWindow() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SkillForm()->show();
    QTest::mouseClick(window.findChild<QPushButton*>("Button16"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.SkillForm()->isVisible());
  }
};

static const bool registered = RegisterSuite<MainWindowTest>("MainWindowTest");

}  // namespace qvr::gui::test

#include "main_window_test.moc"
