// Keeps the program's windows from reacting to input while a button's work runs: clicks, keys
// and close requests that reach them meanwhile are dropped, not run once the work has ended.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace qvr::gui {

class InputBlocker : public QObject {
 public:
  // The dialogs the work opens are windows of their own and stay usable.
  explicit InputBlocker(std::vector<QPointer<QWidget>> windows);
  // Drops the input that queued up while the work kept the event loop from running, then
  // lets input through again.
  ~InputBlocker() override;

  InputBlocker(const InputBlocker&) = delete;
  InputBlocker& operator=(const InputBlocker&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> windows_;
};

}  // namespace qvr::gui
