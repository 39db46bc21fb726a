// Ctrl+C or a request to end (SIGINT, SIGTERM, SIGHUP; on Windows the console's Ctrl+C, Break
// and close) while the program changes a league's files does not end it between two of them:
// the request is noted, the change stops before its next file and its record says what it
// changed so far, and the program then ends as it was asked to. At any other moment the
// request ends the program at once, as it would without this.
#pragma once

namespace qvr::os {

// Installs the handlers; once, at the program's start.
void CatchInterrupts() noexcept;

// While one lives, a request to end is noted instead of ending the program. When the last one
// goes, a request noted meanwhile ends the program as that request would have.
class InterruptsHeld {
 public:
  InterruptsHeld() noexcept;
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

// Whether a request to end was noted while held.
bool InterruptNoted() noexcept;

// Tests only: forgets a noted request, so that the program is not ended by it.
void ForgetInterrupt() noexcept;

}  // namespace qvr::os
