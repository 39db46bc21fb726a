// qvrstuff: the desktop window. `qvrstuff [FOLDER]` opens the open-file dialog in FOLDER.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/gui/main_window.h"

namespace {

// With QVRSTUFF_FIRST_PAINT set in the environment the program times its own start: at the
// main window's first paint it prints how long that took, and the wall-clock time so that a
// caller can count from the moment it started the program, then it ends.
class FirstPaintReport : public QObject {
 public:
  explicit FirstPaintReport(const QElapsedTimer& sinceMain) : sinceMain_(sinceMain) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint || reported_) return false;
    reported_ = true;
    const double ms = static_cast<double>(sinceMain_.nsecsElapsed()) / 1e6;
    const auto epoch =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    QTimer::singleShot(0, qApp, [ms, epoch] {
      std::printf("first paint %.1f ms after main began; wall clock %lld us\n", ms,
                  static_cast<long long>(epoch.count()));
      std::fflush(stdout);
      QCoreApplication::quit();
    });
    return false;
  }

 private:
  const QElapsedTimer& sinceMain_;
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceMain;
  sinceMain.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QVR Routines"));
  QApplication::setApplicationVersion(QStringLiteral(QVR_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The commissioner's tool for a simulated ice-hockey league."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("Where the open-file dialog opens first."),
                               QStringLiteral("[FOLDER]"));
  parser.process(app);
  const QStringList args = parser.positionalArguments();
  if (args.size() > 1) {
    std::fprintf(stderr, "qvrstuff: one folder at most\n");
    return 2;
  }
  QString folder;
  if (!args.isEmpty()) {
    if (!QDir(args.front()).exists()) {
      std::fprintf(stderr, "qvrstuff: no such folder: %s\n", qPrintable(args.front()));
      return 2;
    }
    folder = QDir(args.front()).absolutePath();
  }

  qvr::gui::TMenyForm window(folder);
  FirstPaintReport report(sinceMain);
  if (qEnvironmentVariableIsSet("QVRSTUFF_FIRST_PAINT")) window.installEventFilter(&report);
  window.show();
  return app.exec();
}
