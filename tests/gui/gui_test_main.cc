// Runs the window's Qt Test suites: all of them, or the one named as the first argument
// (CTest runs each as a test of its own). Without a display the offscreen platform is used.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gui_suites.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window's settings go to a folder of the run's own, never the person's.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QVR Routines"));

  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  std::vector<char*> args = {argv[0]};
  for (int i = only != nullptr ? 2 : 1; i < argc; ++i) args.push_back(argv[i]);

  int failed = 0;
  bool found = false;
  for (const auto& suite : qvr::gui::test::Suites()) {
    if (only != nullptr && std::strcmp(only, suite.name) != 0) continue;
    found = true;
    // Each suite starts as a window that was never run: no league kept.
    QSettings(QStringLiteral("QVRStuff"), QStringLiteral("qvrstuff")).clear();
    auto object = suite.make();
    failed += QTest::qExec(object.get(), static_cast<int>(args.size()), args.data());
  }
  if (!found) {
    std::fprintf(stderr, "no test suite called %s\n", only);
    return 2;
  }
  return failed == 0 ? 0 : 1;
}

std::vector<qvr::gui::test::Suite>& qvr::gui::test::Suites() {
  static std::vector<Suite> suites;
  return suites;
}
