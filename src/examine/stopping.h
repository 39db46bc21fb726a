// Long work on league files that a person may stop: it asks now and then whether to stop, and
// ends with Stopped when the answer is yes, so that whoever started it can clean up at once.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace qvr::examine {

using StopRequested = std::function<bool()>;

class Stopped : public std::runtime_error {
 public:
  Stopped() : std::runtime_error("the work was stopped") {}
};

// Asks `stop` every so many steps: often enough to stop within a moment, seldom enough to
// cost nothing next to the step itself.
class StopCheck {
 public:
  explicit StopCheck(const StopRequested& stop) : stop_(stop) {}
  void Step() {
    if (stop_ && (++steps_ & 0x3FFF) == 0 && stop_()) throw Stopped();
  }
  void Now() const {
    if (stop_ && stop_()) throw Stopped();
  }

 private:
  const StopRequested& stop_;
  size_t steps_ = 0;
};

}  // namespace qvr::examine
