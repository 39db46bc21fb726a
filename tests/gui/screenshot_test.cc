// Pictures of the windows for a person to look at: each page of the main window, the bar
// at work, and the skill window, written as PNG files into the build folder.
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include "gui/main_window.h"
#include "gui/qt_dialogs.h"
#include "gui/skill_window.h"
#include "gui_suites.h"
#include "window_cases.h"

namespace qvr::gui::test {

namespace {

QString Save(QWidget* widget, const QString& name) {
  QDir().mkpath(QStringLiteral(QVR_SCREENSHOT_DIR));
  const QString path = QStringLiteral(QVR_SCREENSHOT_DIR "/%1.png").arg(name);
  if (!widget->grab().save(path)) return {};
  return path;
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
      QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(qvr::test::windows::kClientWidth, qvr::test::windows::kClientHeight));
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

  void skillWindowIsDrawnAtItsSize() {
    TMenyForm main;
    main.SkillForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.SkillForm()));
    const QString path = Save(main.SkillForm(), QStringLiteral("skill-window"));
    QVERIFY(!path.isEmpty());
    const QImage picture(path);
    QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(191, 260));
  }
};

static const bool registered = RegisterSuite<ScreenshotTest>("ScreenshotTest");

}  // namespace qvr::gui::test

#include "screenshot_test.moc"
