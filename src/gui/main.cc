// qvrstuff: the desktop window. `qvrstuff [FILE|FOLDER]` opens the open-file dialog in FOLDER,
// or in FILE's folder with FILE offered.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/button_list.h"
#include "data/interrupts.h"
#include "gui/main_window.h"
#include "gui/start_up.h"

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

// While the application object is made, Qt's platform messages are held back: where no
// display can be reached Qt ends the program, and then one line that points to qvr is said
// instead; otherwise they are said as they would have been.
bool starting = true;
QtMessageHandler sayAsUsual = nullptr;
struct Held {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<Held> held;

void HoldPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (starting && type == QtFatalMsg) {
    std::fputs(qvr::gui::kNoDisplay, stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (starting && context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa")) {
    held.push_back({type, context.category, text});
    return;
  }
  if (sayAsUsual != nullptr) sayAsUsual(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceMain;
  sinceMain.start();
  // What the command line asks is read before any window exists, so that the version, help
  // and a wrong argument need no display.
  // As UTF-8, whatever the locale hands over.
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  using qvr::StartUp;
  const StartUp start = qvr::ReadStartUp(arguments);
  switch (start.kind) {
    case StartUp::Kind::Version:
      std::printf("%s %s\n", qvr::kWindowTitle, QVR_VERSION);  // as qvr says it
      return 0;
    case StartUp::Kind::Help:
      std::fputs(qvr::kWindowUsage, stdout);
      return 0;
    case StartUp::Kind::Wrong:
      std::fprintf(stderr, "%s\n%s", start.error.c_str(), qvr::kWindowUsage);
      return 2;
    case StartUp::Kind::Window:
      break;
  }

  sayAsUsual = qInstallMessageHandler(HoldPlatformMessages);
  QApplication app(argc, argv);
  // A request to end during a press lets its change stop whole first.
  qvr::os::CatchInterrupts();
  starting = false;
  for (const Held& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    if (sayAsUsual != nullptr) sayAsUsual(message.type, context, message.text);
  }
  qInstallMessageHandler(sayAsUsual);
  QApplication::setApplicationName(QStringLiteral("QVR Routines"));
  QApplication::setApplicationVersion(QStringLiteral(QVR_VERSION));

  qvr::gui::TMenyForm window(QString::fromStdString(start.folder), nullptr, QString::fromStdString(start.file));
  FirstPaintReport report(sinceMain);
  if (qEnvironmentVariableIsSet("QVRSTUFF_FIRST_PAINT")) window.installEventFilter(&report);
  window.show();
  return app.exec();
}
