// Pictures of the windows for a person to look at: each page of the main window, the bar
// at work, and the skill window, written as PNG files into the build folder.
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "gui/main_window.h"
#include "gui/qt_dialogs.h"
#include "gui/skill_window.h"
#include "gui_fixtures.h"
#include "gui_suites.h"
#include "sample/sample_league.h"
#include "window_cases.h"

namespace qvr::gui::test {

namespace {

QString Save(QWidget* widget, const QString& name) { return SavePicture(widget, name); }

// The hint line shows all of its text: no line of it is cut or hidden in the tooltip.
bool HintWhole(const TMenyForm& window) {
  const auto* hint = window.findChild<QLabel*>("Label1");
  return hint->toolTip().isEmpty() && hint->heightForWidth(hint->width()) <= hint->height() && hint->wordWrap();
}

QString HintOf(const TMenyForm& window) { return window.findChild<QLabel*>("Label1")->text(); }

// Every column of the list as wide as its widest text, and every row of it in view.
bool ListWhole(QTreeWidget* list) {
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    for (int column = 0; column < list->columnCount(); ++column) {
      if (list->fontMetrics().horizontalAdvance(item->text(column)) > list->header()->sectionSize(column)) return false;
    }
  }
  const QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
  return list->visualItemRect(last).bottom() <= list->viewport()->height();
}

// The height `text` takes wrapped at `width` as an item view lays it out, words kept whole;
// -1 where a word is wider than that.
int WrappedHeight(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption wrap;
  wrap.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(wrap);
  qreal height = 0;
  bool fits = true;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    fits = fits && line.naturalTextWidth() <= width;
    height += line.height();
  }
  layout.endLayout();
  return fits ? qCeil(height) : -1;
}

// Every row of a list whose text wraps shown whole: each cell's text, wrapped at its column's
// width within the style's margins, as tall as its row at most.
bool WrappedListWhole(QTreeWidget* list) {
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    const QRect rowRect = list->visualItemRect(item);
    for (int column = 0; column < list->columnCount(); ++column) {
      // A cell without a font of its own is drawn in the list's.
      const QFont font = item->data(column, Qt::FontRole).isValid() ? item->font(column) : list->font();
      const int height = WrappedHeight(item->text(column), font, list->header()->sectionSize(column) - 2 * margin);
      if (height < 0 || height > rowRect.height()) {
        qWarning("row %d column %d: %d high, %d there", row, column, height, rowRect.height());
        return false;
      }
    }
  }
  return true;
}

// A push button's caption fits inside it, beside the style's margins.
bool CaptionsWhole(const QWidget* page) {
  for (const QPushButton* button : page->findChildren<QPushButton*>())
    if (button->fontMetrics().horizontalAdvance(button->text()) + 6 > button->width()) return false;
  return true;
}

}  // namespace

class ScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void mainWindowPagesAreDrawnAtTheirSize() {
    TMenyForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const struct {
      const char* tool;
      const char* picture;
    } pages[] = {{"ToolButton4", "main-about"},
                 {"ToolButton1", "main-outputs"},
                 {"ToolButton2", "main-roster"},
                 {"ToolButton3", "main-database"}};
    for (const auto& page : pages) {
      QTest::mouseClick(window.findChild<QToolButton*>(page.tool), Qt::LeftButton);
      const QString path = Save(&window, QString::fromLatin1(page.picture));
      QVERIFY2(!path.isEmpty(), page.picture);
      const QImage picture(path);
      // The file's pixels are the screen's: at 144 dpi one and a half of them a pixel as designed.
      QCOMPARE(picture.size(), (QSizeF(qvr::test::windows::kClientWidth, qvr::test::windows::kClientHeight) *
                                window.devicePixelRatioF())
                                   .toSize());
      // The white page really is drawn: most of the picture is white.
      QCOMPARE(picture.pixelColor(picture.width() - 3, picture.height() / 2), QColor(Qt::white));
    }

    Dialogs& dialogs = window.OwnDialogs();
    dialogs.ShowProgress();
    dialogs.SetProgressRange(10);
    for (int i = 0; i < 6; ++i) dialogs.StepProgress();
    QVERIFY(!Save(&window, QStringLiteral("main-progress")).isEmpty());
    dialogs.HideProgress();
  }

  // What the hint line says after 0-hits and after Development, whole, on as many lines as it
  // needs; an error box that names the file and why.
  void theHintLineAndAnErrorBoxAreWhole() {
    qvr::test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 12, 60, KeepNothing());
    ShownFailures dialogs;
    TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
    dialogs.window = &window.OwnDialogs();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    dialogs.files = {dir / "league.ros"};
    Press(window, "ToolButton2", "Button10");  // 0-hits
    QVERIFY2(HintOf(window).startsWith("league.ros: ") && HintOf(window).endsWith(" -- Ctrl+Z takes it back"),
             qPrintable(HintOf(window)));
    QVERIFY2(HintWhole(window), qPrintable(HintOf(window)));
    QVERIFY(!Save(&window, QStringLiteral("hint-zero-hits")).isEmpty());

    dialogs.files = {dir / "league.ros"};
    dialogs.answers = {Answer::No, Answer::No};
    Press(window, "ToolButton2", "Button20");  // Development
    QVERIFY2(HintOf(window).contains("RERATES.ROS: ") && HintOf(window).contains("bt.txt: "), qPrintable(HintOf(window)));
    QVERIFY2(HintWhole(window), qPrintable(HintOf(window)));
    QVERIFY(!Save(&window, QStringLiteral("hint-development")).isEmpty());

    std::filesystem::remove(dir / "league.tms");
    dialogs.files = {dir / "league.ros"};
    QString picture, shown;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
      picture = Save(box, QStringLiteral("error-box"));
      shown = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    Press(window, "ToolButton1", "Button18");  // To XML
    QVERIFY(!picture.isEmpty());
    QCOMPARE(shown, QStringLiteral("File not found.\n\nThe team file league.tms is missing beside league.ros.\n") +
                        QString::fromStdString(dir / "league.tms"));
  }

  // The History page with ten changes: each row whole, the time, the state, the files.
  void theHistoryPageShowsTenChanges() {
    qvr::test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 12, 60, KeepNothing());
    HookedDialogs dialogs;
    TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::string ros = dir / "league.ros";
    const struct {
      const char* tool;
      const char* button;
      std::vector<Answer> answers;
      std::vector<std::optional<std::string>> inputs;
    } presses[] = {
        {"ToolButton2", "Button10", {}, {}},                       // 0-hits
        {"ToolButton1", "Button13", {}, {}},                       // Awards
        {"ToolButton2", "Button20", {Answer::No, Answer::No}, {}},  // Development
        {"ToolButton2", "Button5", {Answer::No, Answer::Yes}, {}},  // Holdouts
        {"ToolButton2", "Button17", {Answer::Yes, Answer::No}, {}},  // Contract & Age
        // Made again on the same roster: the window asks first.
        {"ToolButton2", "Button17", {Answer::Yes, Answer::No, Answer::Yes}, {}},
        {"ToolButton2", "Button11", {}, {"33"}},                   // Dump Overage
        {"ToolButton1", "Button12", {}, {"82"}},                   // Retire
        {"ToolButton1", "Button7", {}, {"2027"}},                  // Stats-> CSV
    };
    for (const auto& press : presses) {
      dialogs.files = {ros};
      dialogs.answers = {press.answers.begin(), press.answers.end()};
      dialogs.inputs = {press.inputs.begin(), press.inputs.end()};
      Press(window, press.tool, press.button);
    }
    dialogs.answers = {Answer::Yes};
    Press(window, "ToolButton5", "btnUndo");
    QTreeWidget* list = window.HistoryList();
    QCOMPARE(list->topLevelItemCount(), 10);
    QCOMPARE(list->topLevelItem(1)->text(kStateColumn), QStringLiteral("taken back by 10"));
    QVERIFY(ListWhole(list));
    QVERIFY(!Save(&window, QStringLiteral("history-ten-changes")).isEmpty());

    // Development, picked with the keyboard: the hint line says it whole, both its new files too.
    list->setFocus();
    for (int row = 0; row < 7; ++row) QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(kNumberColumn), QStringLiteral("3"));
    QVERIFY2(HintOf(window).startsWith("Change 3: Development: league.ros -- RERATES.ROS: new, ") &&
                 HintOf(window).contains(" players; bt.txt: new, ") && HintOf(window).endsWith(" bytes"),
             qPrintable(HintOf(window)));
    QVERIFY2(HintWhole(window), qPrintable(HintOf(window)));
    QVERIFY(!Save(&window, QStringLiteral("history-change-picked")).isEmpty());
  }

  // Merge DRS with the window's own dialogs: the second, the to-file's, offers no file, so that
  // Enter does not make the from-file the to-file too; cancelled, it changes nothing.
  void theMergeToFileDialogOffersNoFile() {
    qvr::test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    const std::string drs = dir / "league.drs";
    const auto original = qvr::test::ReadBytes(drs);
    TMenyForm window(QString::fromStdString(dir.path()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString secondTitle, offered, typed, picture;
    WhenOpen<QFileDialog>([&](QFileDialog* from) {
      WhenOpen<QFileDialog>([&](QFileDialog* to) {
        secondTitle = to->windowTitle();
        offered = to->selectedFiles().value(0);
        typed = to->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        picture = Save(to, QStringLiteral("merge-to-file"));
        to->reject();
      });
      auto* name = from->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(QString::fromStdString(drs));
      QTest::keyClick(name, Qt::Key_Return);
    });
    Press(window, "ToolButton3", "Button3");  // Merge DRS
    QCOMPARE(secondTitle, QStringLiteral("Select a destination file (to-file)"));
    QCOMPARE(typed, QString());
    QVERIFY2(!offered.endsWith(".drs"), qPrintable(offered));
    QVERIFY(!picture.isEmpty());
    QVERIFY(qvr::test::ReadBytes(drs) == original);
  }

  // The Season page with its first three steps made by qvr: each step and its state whole,
  // on as many lines as they need, the next step bold, every caption whole.
  void theSeasonPageShowsStepsDone() {
    qvr::test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 12, 60, KeepNothing());
    HookedDialogs dialogs;
    TMenyForm window(QString::fromStdString(dir.path()), &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_6, Qt::ControlModifier);
    for (int step = 0; step < 3; ++step) {
      WhenOpen<QDialog>([](QDialog* view) { view->reject(); });
      QTest::mouseClick(window.findChild<QPushButton*>("btnSeasonNext"), Qt::LeftButton);
    }
    QTreeWidget* list = window.SeasonList();
    for (int row = 0; row < 3; ++row)
      QVERIFY2(list->topLevelItem(row)->text(1).startsWith(QStringLiteral("done, change ")),
               qPrintable(list->topLevelItem(row)->text(1)));
    QVERIFY(list->topLevelItem(3)->font(0).bold());
    list->scrollToTop();
    QVERIFY(!Save(&window, QStringLiteral("season-page")).isEmpty());
    QVERIFY(WrappedListWhole(list));
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    QVERIFY(CaptionsWhole(window.PageBox(Page::Season)));
    const QLabel* line = window.SeasonLeague();
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());
    QVERIFY(!line->toolTip().isEmpty() || line->text().endsWith(QStringLiteral("has it:")));

    // The recipe in its editor, as it opens.
    QString picture;
    WhenOpen<QDialog>([&picture](QDialog* editor) {
      picture = Save(editor, QStringLiteral("season-recipe"));
      editor->reject();
    });
    QTest::mouseClick(window.findChild<QPushButton*>("btnSeasonRecipe"), Qt::LeftButton);
    QVERIFY(!picture.isEmpty());
  }

  void skillWindowIsDrawnAtItsSize() {
    TMenyForm main;
    main.SkillForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.SkillForm()));
    const QString path = Save(main.SkillForm(), QStringLiteral("skill-window"));
    QVERIFY(!path.isEmpty());
    const QImage picture(path);
    QCOMPARE(picture.size(), (QSizeF(191, 260) * main.SkillForm()->devicePixelRatioF()).toSize());
  }
};

static const bool registered = RegisterSuite<ScreenshotTest>("ScreenshotTest");

}  // namespace qvr::gui::test

#include "screenshot_test.moc"
