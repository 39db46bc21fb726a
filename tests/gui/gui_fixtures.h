// Helpers for the window's tests: scripted dialogs that can act while a button's work runs,
// and a small roster to work on.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "fixtures.h"
#include "gui/main_window.h"

namespace qvr::gui::test {

// Scripted answers, plus something to do at the moment the open-file dialog would open.
struct HookedDialogs : qvr::test::ScriptedDialogs {
  std::function<void()> atChooseFile;

  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override {
    if (atChooseFile) atChooseFile();
    return ScriptedDialogs::ChooseFile(type, title);
  }
};

// Scripted answers, while the failures of the buttons' work show in the window's own error
// box, as a person sees it.
struct ShownFailures : HookedDialogs {
  Dialogs* window = nullptr;
  void ErrorBox(const std::string& text, const std::string& file) override {
    HookedDialogs::ErrorBox(text, file);
    window->ErrorBox(text, file);
  }
  void FileErrorBox(const std::string& text, const std::string& file, const std::string& cause) override {
    causes.push_back(cause);
    HookedDialogs::ErrorBox(text, file);  // noted once; the window shows its own box
    window->FileErrorBox(text, file, cause);
  }
};

// Runs `act` on the modal box of type Box as soon as it is open. Whatever `act` finds out it
// must record, and it must close the box, so that a wrong box cannot hang the test.
template <class Box>
void WhenOpen(std::function<void(Box*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(box);
    }
  });
  timer->start();
}

// Saves a picture of `widget` for a person to look at, named by the screen's scale: "-144dpi"
// after the name where the window is drawn at one and a half times its size. Its path, or
// nothing when it could not be written.
inline QString SavePicture(QWidget* widget, const QString& name) {
  QDir().mkpath(QStringLiteral(QVR_SCREENSHOT_DIR));
  const qreal scale = widget->devicePixelRatioF();
  const QString suffix = scale > 1.01 ? QStringLiteral("-%1dpi").arg(qRound(96 * scale)) : QString();
  const QString path = QStringLiteral(QVR_SCREENSHOT_DIR "/%1%2.png").arg(name, suffix);
  if (!widget->grab().save(path)) return {};
  return path;
}

// Presses a page's push button as a person would: first its page's tool button.
inline void Press(TMenyForm& window, const char* toolButton, const char* button) {
  QTest::mouseClick(window.findChild<QToolButton*>(toolButton), Qt::LeftButton);
  QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
}

}  // namespace qvr::gui::test
