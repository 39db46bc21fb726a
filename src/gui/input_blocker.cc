/*
 * Filters events on the application object for as long as an InputBlocker lives: construction
 * installs the filter, destruction drains the queue and then removes it.
 */
#include "gui/input_blocker.h"

#include <QCoreApplication>
#include <QEvent>

namespace qvr::gui {

namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputBlocker::InputBlocker(std::vector<QPointer<QWidget>> windows) : windows_(std::move(windows)) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
  // Has to come before the filter is removed: queued clicks are delivered here and swallowed,
  // where afterwards they would take effect.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(event->type()) || !watched->isWidgetType()) return false;
  // The top-level widget, so that input to a button counts as its window's; the QPointer of a
  // destroyed window is null and matches nothing.
  const QWidget* window = static_cast<QWidget*>(watched)->window();
  for (const auto& ours : windows_)
    if (ours == window) return true;
  return false;
}

}  // namespace qvr::gui
