// The History page and Ctrl+Z in the Qt window, pressed as a person would: the hint line says
// what a button changed, Ctrl+Z asks and takes it back, the page lists the league's changes
// newest first, its Undo takes the last one back and "What changed" shows its records. The
// pictures of the page stay in the build folder.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "gui_fixtures.h"
#include "gui_suites.h"
#include "sample/sample_league.h"
#include "window_cases.h"

namespace qvr::gui::test {

namespace {

using qvr::test::ScratchFolder;

bool Shown(TMenyForm& window) {
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}

QString HintText(const TMenyForm& window) {
  const auto* hint = window.findChild<QLabel*>("Label1");
  return hint->toolTip().isEmpty() ? hint->text() : hint->toolTip();
}

// A row of the list as a person reads it: its columns, two spaces apart, empty ones left out.
QString RowText(const QTreeWidgetItem* item) {
  QStringList texts;
  for (int column = 0; column < item->columnCount(); ++column)
    if (!item->text(column).isEmpty()) texts << item->text(column);
  return texts.join(QStringLiteral("  "));
}

}  // namespace

class HistoryPageTest : public QObject {
  Q_OBJECT

 private slots:
  void aButtonSaysWhatItChangedAndCtrlZTakesItBack() {
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    const auto original = qvr::test::ReadBytes(dir / "league.ros");
    HookedDialogs dialogs;
    TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
    QVERIFY(Shown(window));
    dialogs.files = {dir / "league.ros"};
    Press(window, "ToolButton2", "Button10");  // 0-hits
    QVERIFY2(HintText(window).startsWith("league.ros: "), qPrintable(HintText(window)));
    QVERIFY(HintText(window).endsWith(" -- Ctrl+Z takes it back"));
    QVERIFY(qvr::test::ReadBytes(dir / "league.ros") != original);

    dialogs.answers = {Answer::Yes};
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(dialogs.asked.size(), size_t{1});
    QVERIFY(QString::fromStdString(dialogs.asked[0]).startsWith("Undo|Take back change 1 (0-hits: "));
    QVERIFY(qvr::test::ReadBytes(dir / "league.ros") == original);
    QVERIFY(HintText(window).startsWith("Taken back: "));
  }

  void thePageListsTheChangesAndUndoesTheLast() {
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    const auto original = qvr::test::ReadBytes(dir / "league.ros");
    HookedDialogs dialogs;
    TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
    QVERIFY(Shown(window));
    QTest::keyClick(&window, Qt::Key_5, Qt::ControlModifier);
    QCOMPARE(window.CurrentPage(), Page::History);
    QTreeWidget* list = window.HistoryList();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(RowText(list->topLevelItem(0)), QString::fromLatin1(kNoChangesText));
    QCOMPARE(window.LeagueBox()->currentData().toString(), QString::fromStdString(dir.path()));

    dialogs.files = {dir / "league.ros", dir / "league.ros"};
    dialogs.answers = {Answer::Yes, Answer::Cancel};
    Press(window, "ToolButton2", "Button10");
    Press(window, "ToolButton2", "Button17");
    QTest::keyClick(&window, Qt::Key_5, Qt::ControlModifier);
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(RowText(list->topLevelItem(0)).startsWith("2  "));  // newest first
    QVERIFY(RowText(list->topLevelItem(0)).contains("Contract & Age"));
    QVERIFY(RowText(list->topLevelItem(1)).startsWith("1  "));
    QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 0);
    const QString picture = QStringLiteral(QVR_SCREENSHOT_DIR "/main-history.png");
    QDir().mkpath(QStringLiteral(QVR_SCREENSHOT_DIR));
    QVERIFY(window.grab().save(picture));

    // "What changed" of the older change, chosen with the keyboard, shows its records.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QString shown;
    QTimer::singleShot(0, [&shown] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != "WhatChangedView" || !top->isVisible()) continue;
        shown = top->findChild<QPlainTextEdit*>("txtWhatChanged")->toPlainText();
        top->grab().save(QStringLiteral(QVR_SCREENSHOT_DIR "/what-changed.png"));
        static_cast<QDialog*>(top)->reject();
      }
    });
    QTest::keyClick(list, Qt::Key_Return);
    // One line a player, with what changed in it.
    QVERIFY2(shown.contains(", slot 1: ") && shown.contains(" (Hits "), qPrintable(shown));

    // Undo takes back the change chosen, the newest, then the one before.
    QTest::keyClick(list, Qt::Key_Up);
    dialogs.answers = {Answer::Yes, Answer::Yes};
    Press(window, "ToolButton5", "btnUndo");
    Press(window, "ToolButton5", "btnUndo");
    QVERIFY(qvr::test::ReadBytes(dir / "league.ros") == original);
    QCOMPARE(list->topLevelItemCount(), 4);
    QVERIFY(RowText(list->topLevelItem(0)).contains("undo of 1"));
    QCOMPARE(list->topLevelItem(3)->text(kStateColumn), QStringLiteral("taken back by 4"));
  }

  // The list's columns as wide as their texts, the Change column begun inside the list and
  // the last out to its right edge; each row's tooltip, in every column, is its change in
  // full and what it did; a row picked is said whole on the hint line, and Undo's own word
  // stays there when the list is filled again.
  void eachRowReadsWholeInItsTooltipAndOnTheHintLine() {
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    HookedDialogs dialogs;
    TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
    QVERIFY(Shown(window));
    dialogs.files = {dir / "league.ros", dir / "league.ros"};
    dialogs.answers = {Answer::No, Answer::Yes};
    Press(window, "ToolButton2", "Button10");  // 0-hits
    Press(window, "ToolButton2", "Button5");   // Holdouts
    QTest::keyClick(&window, Qt::Key_5, Qt::ControlModifier);
    QTreeWidget* list = window.HistoryList();
    QCOMPARE(list->topLevelItemCount(), 2);

    const QHeaderView* header = list->header();
    const int width = list->viewport()->width();
    for (int column = 0; column < list->columnCount(); ++column) {
      for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        QVERIFY2(list->fontMetrics().horizontalAdvance(item->text(column)) <= header->sectionSize(column),
                 qPrintable(item->text(column)));
        const QString tip = item->toolTip(column);
        QVERIFY2(tip.startsWith(row == 0 ? "Holdouts: " : "0-hits: ") && tip.contains(QString::fromStdString(dir / "league.ros")),
                 qPrintable(tip));
        QVERIFY2(tip.endsWith("\n" + item->text(kFilesColumn)) && !item->text(kFilesColumn).isEmpty(), qPrintable(tip));
      }
    }
    const int change = header->sectionViewportPosition(kChangeColumn);
    QVERIFY2(change + list->fontMetrics().horizontalAdvance(QStringLiteral("Holdouts")) <= width,
             qPrintable(QString::number(change)));
    QVERIFY(header->sectionViewportPosition(kFilesColumn) + header->sectionSize(kFilesColumn) >= width);
    {
      // Short texts, in a window that filled its list before it showed: the last column still
      // reaches the edge, leaving no blank header beside it.
      ScratchFolder empty;
      WriteSampleLeague(empty.path(), 2, 12, KeepNothing());
      TMenyForm fresh(QString::fromStdString(empty.path()), &dialogs);
      QVERIFY(Shown(fresh));
      const QTreeWidget* shown = fresh.HistoryList();
      QCOMPARE(shown->header()->length(), shown->viewport()->width());
    }

    // Filled again after a press: the hint line keeps what the press said.
    QVERIFY(HintText(window).endsWith(" -- Ctrl+Z takes it back"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(HintText(window), QStringLiteral("Change 1: 0-hits: league.ros -- ") + list->topLevelItem(1)->text(kFilesColumn));
    QTest::keyClick(list, Qt::Key_Up);
    QVERIFY2(HintText(window).startsWith("Change 2: Holdouts: league.ros -- league.ros: "), qPrintable(HintText(window)));
    dialogs.answers = {Answer::Yes};
    Press(window, "ToolButton5", "btnUndo");
    QVERIFY2(HintText(window).startsWith("Taken back: "), qPrintable(HintText(window)));
    QCOMPARE(list->topLevelItem(1)->text(kStateColumn), QStringLiteral("taken back by 3"));
  }

  // A press that fails on a database in another folder leaves the page, and Ctrl+Z, on the
  // league they showed; a window started with no file offers the leagues worked on, the last
  // one shown, and its open-file dialog opens there.
  void thePageKeepsItsLeagueAndOffersTheLeaguesWorkedOn() {
    QSettings(QStringLiteral("QVRStuff"), QStringLiteral("qvrstuff")).clear();  // never run before
    ScratchFolder dir, drsOnly;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    WriteSampleLeague(drsOnly.path(), 2, 12, KeepNothing());
    std::filesystem::remove(drsOnly / "league.ros");
    std::filesystem::remove(drsOnly / "league.tms");
    const auto original = qvr::test::ReadBytes(dir / "league.ros");
    {
      HookedDialogs dialogs;
      TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
      QVERIFY(Shown(window));
      dialogs.files = {dir / "league.ros", drsOnly / "league.drs"};
      Press(window, "ToolButton2", "Button10");  // 0-hits here
      Press(window, "ToolButton2", "Button10");  // 0-hits on the database there: no roster beside it
      QCOMPARE(dialogs.errors, std::vector<std::string>{"File not found."});
      QTest::keyClick(&window, Qt::Key_5, Qt::ControlModifier);
      QCOMPARE(window.LeagueBox()->currentData().toString(), QString::fromStdString(dir.path()));
      QCOMPARE(window.HistoryList()->topLevelItemCount(), 1);
      QVERIFY(RowText(window.HistoryList()->topLevelItem(0)).contains("0-hits: league.ros"));
      dialogs.answers = {Answer::Yes};
      QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
      QVERIFY(QString::fromStdString(dialogs.asked.back()).startsWith("Undo|Take back change 1 (0-hits: "));
      QVERIFY(qvr::test::ReadBytes(dir / "league.ros") == original);

      dialogs.files = {drsOnly / "league.drs"};
      dialogs.answers = {Answer::No};
      Press(window, "ToolButton3", "Button4");  // Re Rate DRS works there: the page moves
      QCOMPARE(window.LeagueBox()->currentData().toString(), QString::fromStdString(drsOnly.path()));
      QCOMPARE(window.LeagueBox()->count(), 2);
    }
    HookedDialogs dialogs;
    TMenyForm window(QString(), &dialogs);
    QVERIFY(Shown(window));
    QComboBox* leagues = window.LeagueBox();
    QCOMPARE(leagues->count(), 2);
    QCOMPARE(leagues->itemData(0).toString(), QString::fromStdString(drsOnly.path()));
    QCOMPARE(leagues->itemData(1).toString(), QString::fromStdString(dir.path()));
    QCOMPARE(leagues->currentIndex(), 0);
    QVERIFY(RowText(window.HistoryList()->topLevelItem(0)).contains("Re Rate DRS: league.drs"));
    // Choosing the other league in the box shows its changes.
    leagues->setFocus();
    QTest::keyClick(leagues, Qt::Key_Down);
    QCOMPARE(window.controller().HistoryFolder(), dir.path());
    QCOMPARE(window.HistoryList()->topLevelItemCount(), 2);
    QVERIFY(RowText(window.HistoryList()->topLevelItem(0)).contains("undo of 1"));
  }

  void theSettingTurnsTheJournalOff() {
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    HookedDialogs dialogs;
    TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
    QVERIFY(Shown(window));
    auto* keep = window.findChild<QCheckBox*>(kKeepJournal.name);
    QVERIFY(keep->isChecked());
    keep->setChecked(false);
    dialogs.files = {dir / "league.ros"};
    Press(window, "ToolButton2", "Button10");
    QVERIFY(!HintText(window).contains("Ctrl+Z"));
    QCOMPARE(RowText(window.HistoryList()->topLevelItem(0)), QString::fromLatin1(kNoChangesText));
  }
};

static const bool registered = RegisterSuite<HistoryPageTest>("HistoryPageTest");

}  // namespace qvr::gui::test

#include "history_page_test.moc"
