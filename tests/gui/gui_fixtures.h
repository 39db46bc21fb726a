// Helpers for the window's tests: scripted dialogs that can act while a button's work runs,
// and a small roster to work on.
#pragma once

#include <QPushButton>
#include <QTest>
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

// Presses a page's push button as a person would: first its page's tool button.
inline void Press(TMenyForm& window, const char* toolButton, const char* button) {
  QTest::mouseClick(window.findChild<QToolButton*>(toolButton), Qt::LeftButton);
  QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
}

}  // namespace qvr::gui::test
