// The Season page of the Qt window, pressed as a person would: the year of a sample league
// listed step by step, Do next making the first step through the real qvr beside the test,
// Preview changing nothing, the recipe edited in its dialog, and all of it without a mouse.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "app/season_recipe.h"
#include "data/whole_file.h"
#include "gui_fixtures.h"
#include "gui_suites.h"
#include "sample/sample_league.h"

namespace qvr::gui::test {

namespace {

using qvr::test::ScratchFolder;

bool Shown(TMenyForm& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Every file under `folder` and its bytes, the league's memory folder included.
std::map<std::string, std::vector<char>> AllBytes(const std::string& folder) {
  std::map<std::string, std::vector<char>> bytes;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
    if (item.is_regular_file())
      bytes[std::filesystem::relative(item.path(), folder).generic_string()] = qvr::test::ReadBytes(item.path().string());
  return bytes;
}

std::string Recipe(const std::string& league) { return ReadWholeFile(RecipePathOf(league)).value_or(""); }

// What qvr said, as the window shows it after a step or a preview; the view is closed.
struct ShownText {
  QString title, text;
};
void CloseTheViewWhenOpen(ShownText& shown) {
  WhenOpen<QDialog>([&shown](QDialog* view) {
    shown.title = view->windowTitle();
    if (auto* text = view->findChild<QPlainTextEdit*>("txtWhatChanged")) shown.text = text->toPlainText();
    view->reject();
  });
}

// The line above the list, whole: its text, or its tooltip where the text is cut short.
QString LineText(const TMenyForm& window) {
  const QLabel* line = window.SeasonLeague();
  return line->toolTip().isEmpty() ? line->text() : line->toolTip();
}

// The rows of the list that are bold: the next step's, and only it.
std::vector<int> BoldRows(QTreeWidget* list) {
  std::vector<int> rows;
  for (int row = 0; row < list->topLevelItemCount(); ++row)
    if (list->topLevelItem(row)->font(0).bold()) rows.push_back(row);
  return rows;
}

// Writes a sample league of two teams into `dir`; its folder.
const std::string& WithSampleLeague(const ScratchFolder& dir) {
  WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
  return dir.path();
}

// A sample league and the window started on it, with scripted dialogs.
struct LeagueWindow {
  ScratchFolder dir;
  HookedDialogs dialogs;
  TMenyForm window{QString::fromStdString(WithSampleLeague(dir)), &dialogs};
};

}  // namespace

class SeasonPageTest : public QObject {
  Q_OBJECT

  std::optional<LeagueWindow> shown_;

 private slots:
  // Each test starts on a league of its own, its window shown on the Season page.
  void init() {
    shown_.emplace();
    QVERIFY(Shown(shown_->window));
    QTest::keyClick(&shown_->window, Qt::Key_6, Qt::ControlModifier);
    QCOMPARE(shown_->window.CurrentPage(), Page::Season);
  }
  void cleanup() { shown_.reset(); }

  void thePageListsTheYearOfTheLeague() {
    auto& [dir, dialogs, window] = *shown_;
    // Its tool button shows the page too.
    QTest::mouseClick(window.findChild<QToolButton*>("ToolButton5"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QToolButton*>("ToolButton6"), Qt::LeftButton);
    QCOMPARE(window.CurrentPage(), Page::Season);

    // The recipe is made on first sight of the page, and the list has its steps in its order.
    const std::vector<SeasonStep> steps = RecipeSteps(Recipe(dir.path()));
    QVERIFY(steps.size() > 5);
    QTreeWidget* list = window.SeasonList();
    QCOMPARE(list->objectName(), QString::fromLatin1(kSeasonListName));
    QCOMPARE(list->topLevelItemCount(), static_cast<int>(steps.size()));
    for (size_t i = 0; i < steps.size(); ++i) {
      const QTreeWidgetItem* item = list->topLevelItem(static_cast<int>(i));
      QCOMPARE(item->text(0), QString::fromStdString(std::to_string(i + 1) + ". " + steps[i].name));
      QCOMPARE(item->text(1), QStringLiteral("not yet"));
      QCOMPARE(item->toolTip(0), item->text(0));
    }
    QCOMPARE(BoldRows(list), std::vector<int>{0});
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    // The line above names the recipe: whole, or whole in its tooltip.
    const QLabel* line = window.SeasonLeague();
    QVERIFY2(LineText(window).contains(QString::fromStdString(RecipePathOf(dir.path()))), qPrintable(LineText(window)));
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());
  }

  void doNextMakesTheFirstStepAndPreviewChangesNothing() {
    auto& [dir, dialogs, window] = *shown_;
    const std::vector<std::string> before = dir.Files();

    // Preview: qvr tells what the rest would change, and not one byte changes, the league's
    // memory included.
    const auto untouched = AllBytes(dir.path());
    ShownText preview;
    CloseTheViewWhenOpen(preview);
    QTest::mouseClick(window.findChild<QPushButton*>("btnSeasonPreview"), Qt::LeftButton);
    QCOMPARE(preview.title, QString::fromLatin1(kSeasonResultTitle));
    QVERIFY(!preview.text.trimmed().isEmpty());
    QVERIFY2(AllBytes(dir.path()) == untouched, qPrintable(preview.text));
    QCOMPARE(window.SeasonList()->topLevelItem(0)->text(1), QStringLiteral("not yet"));

    // Do next: the first step, the statistics of the season for the site, is made by qvr as
    // one change of the league; the list says so and the next step is the second.
    ShownText made;
    CloseTheViewWhenOpen(made);
    QTest::mouseClick(window.findChild<QPushButton*>("btnSeasonNext"), Qt::LeftButton);
    QCOMPARE(made.title, QString::fromLatin1(kSeasonResultTitle));
    QVERIFY(dialogs.errors.empty());
    QVERIFY2(dir.Files() != before, qPrintable(made.text));
    QVERIFY(std::filesystem::exists(dir / (CurrentSeasonLabel(dir.path()) + ".skv")));
    QTreeWidget* list = window.SeasonList();
    QVERIFY2(list->topLevelItem(0)->text(1).startsWith(QStringLiteral("done, change 1 at ")),
             qPrintable(list->topLevelItem(0)->text(1)));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("not yet"));
    QCOMPARE(BoldRows(list), std::vector<int>{1});
    // The History page has the change too, as the one change of a run of the recipe.
    const QTreeWidgetItem* run = window.HistoryList()->topLevelItem(0);
    QCOMPARE(run->childCount(), 1);
    QCOMPARE(run->child(0)->text(kNumberColumn), QStringLiteral("1"));
  }

  // Do the rest: every step qvr makes as one run, which the History page shows as one, with the
  // season kept at its end.
  void doTheRestMakesTheYearAsOneRun() {
    auto& [dir, dialogs, window] = *shown_;
    const int steps = window.SeasonList()->topLevelItemCount();
    const std::string label = CurrentSeasonLabel(dir.path());  // the next one once this is kept
    ShownText said;
    CloseTheViewWhenOpen(said);
    QTest::mouseClick(window.findChild<QPushButton*>("btnSeasonRest"), Qt::LeftButton);
    QVERIFY(dialogs.errors.empty());
    QVERIFY2(said.text.contains(QString::fromStdString("Season " + label + " is kept")), qPrintable(said.text));
    QVERIFY(std::filesystem::is_directory(std::filesystem::path(dir.path()) / ".qvrstuff" / "seasons" / label));
    // Every step but the archive, which keeps the season and changes no file of the league.
    const QTreeWidgetItem* run = window.HistoryList()->topLevelItem(0);
    QVERIFY2(run->text(0).contains(QStringLiteral("season run")), qPrintable(run->text(0)));
    QCOMPARE(run->childCount(), steps - 1);
  }

  // A recipe saved with a line qvr does not know is refused whole when a step is made: its line
  // is named and no file changes.
  void aBrokenRecipeRunsNothing() {
    auto& [dir, dialogs, window] = *shown_;
    const std::string broken = Recipe(dir.path()) + "no-such-step " + (dir / "league.ros") + "\n";
    const int line = static_cast<int>(std::count(broken.begin(), broken.end(), '\n'));
    WhenOpen<QDialog>([&broken](QDialog* editor) {
      editor->findChild<QPlainTextEdit*>("txtRecipe")->setPlainText(QString::fromStdString(broken));
      editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
    QTest::mouseClick(window.findChild<QPushButton*>("btnSeasonRecipe"), Qt::LeftButton);
    QCOMPARE(Recipe(dir.path()), broken);

    const auto before = AllBytes(dir.path());
    for (const char* button : {"btnSeasonNext", "btnSeasonRest"}) {
      ShownText said;
      CloseTheViewWhenOpen(said);
      QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
      QVERIFY2(said.text.contains(QStringLiteral(":%1: unknown command 'no-such-step'").arg(line)), qPrintable(said.text));
      QVERIFY(AllBytes(dir.path()) == before);
      QCOMPARE(window.SeasonList()->topLevelItem(0)->text(1), QStringLiteral("not yet"));
    }
  }

  // Save keeps what the dialog holds, byte for byte, and the list follows it; Cancel keeps the
  // recipe as it was.
  void editRecipeOpensTheRecipeAndSaveKeepsIt() {
    auto& [dir, dialogs, window] = *shown_;
    const std::string made = Recipe(dir.path());
    const int steps = window.SeasonList()->topLevelItemCount();
    const std::string added = "\n# Hits zeroed once more\nzero-hits " + (dir / "league.ros") + "\n";

    const struct {
      QDialogButtonBox::StandardButton press;
      std::string typed;
      std::string kept;
      int rows;
    } cases[] = {
        {QDialogButtonBox::Cancel, added, made, steps},
        {QDialogButtonBox::Save, added, made + added, steps + 1},
    };
    for (const auto& c : cases) {
      QString title, opened;
      WhenOpen<QDialog>([&](QDialog* editor) {
        title = editor->windowTitle();
        auto* text = editor->findChild<QPlainTextEdit*>("txtRecipe");
        if (text != nullptr) {
          opened = text->toPlainText();
          text->moveCursor(QTextCursor::End);
          text->insertPlainText(QString::fromStdString(c.typed));
        }
        editor->findChild<QDialogButtonBox*>()->button(c.press)->click();
      });
      QTest::mouseClick(window.findChild<QPushButton*>("btnSeasonRecipe"), Qt::LeftButton);
      QCOMPARE(title, QString::fromStdString(std::string(kRecipeTitle) + ": " + RecipePathOf(dir.path())));
      QCOMPARE(opened.toStdString(), made);
      QCOMPARE(Recipe(dir.path()), c.kept);
      QCOMPARE(window.SeasonList()->topLevelItemCount(), c.rows);
    }
    QCOMPARE(window.SeasonList()->topLevelItem(steps)->text(0),
             QString::fromStdString(std::to_string(steps + 1) + ". Hits zeroed once more"));
  }

  void theListFollowsTheLeagueOfTheHistoryPage() {
    auto& [dir, dialogs, window] = *shown_;
    const std::string second = dir / "second";
    std::filesystem::create_directory(second);
    WriteSampleLeague(second, 2, 12, KeepNothing());
    QVERIFY(LineText(window).contains(QString::fromStdString(RecipePathOf(dir.path()))));
    window.controller().ChooseLeague(second);
    QVERIFY2(LineText(window).contains(QString::fromStdString(RecipePathOf(second))), qPrintable(LineText(window)));
    QVERIFY(std::filesystem::exists(RecipePathOf(second)));
  }

  // Ctrl+6 from every page shows the Season page; Tab goes from the list through the four
  // buttons and round again; Enter and Space press the button that has the keyboard.
  void theKeyboardReachesThePageAndEachButton() {
    auto& [dir, dialogs, window] = *shown_;
    for (const Qt::Key from : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6}) {
      QTest::keyClick(&window, from, Qt::ControlModifier);
      QTest::keyClick(&window, Qt::Key_6, Qt::ControlModifier);
      QCOMPARE(window.CurrentPage(), Page::Season);
    }
    const std::vector<QString> order = {QString::fromLatin1(kSeasonListName), "btnSeasonNext", "btnSeasonPreview",
                                        "btnSeasonRest", "btnSeasonRecipe"};
    window.SeasonList()->setFocus();
    for (int i = 0; i < 2 * static_cast<int>(order.size()); ++i) {
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    const struct {
      const char* button;
      Qt::Key key;
      const char* opened;  // the title of the dialog the press opens
    } presses[] = {
        {"btnSeasonPreview", Qt::Key_Return, kSeasonResultTitle},
        {"btnSeasonRecipe", Qt::Key_Space, kRecipeTitle},
    };
    for (const auto& press : presses) {
      QString title;
      WhenOpen<QDialog>([&title](QDialog* box) {
        title = box->windowTitle();
        box->reject();
      });
      auto* button = window.findChild<QPushButton*>(press.button);
      button->setFocus();
      QTest::keyClick(button, press.key);
      QVERIFY2(title.startsWith(QString::fromLatin1(press.opened)), press.button);
    }
  }
};

static const bool registered = RegisterSuite<SeasonPageTest>("SeasonPageTest");

}  // namespace qvr::gui::test

#include "season_page_test.moc"
