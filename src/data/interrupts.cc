#include "data/interrupts.h"

#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qvr::os {

namespace {

std::atomic<int> held{0};
// The signal noted (SIGINT on Windows for every console event), 0 for none.
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free, "used from a signal handler");

#ifdef _WIN32

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (held.load() == 0) return FALSE;  // the default: the program ends
  noted.store(SIGINT);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // The console is closing or the session ending: the system ends the program soon after this
  // returns, so the change is given the time it needs to stop, up to a few seconds.
  for (int waited = 0; held.load() != 0 && waited < 4000; waited += 20) ::Sleep(20);
  return FALSE;
}

void EndAsAsked(int) { ::ExitProcess(STATUS_CONTROL_C_EXIT); }

#else

void OnSignal(int signal) {
  if (held.load() == 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  noted.store(signal);
}

void EndAsAsked(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

#endif

}  // namespace

void CatchInterrupts() noexcept {
#ifdef _WIN32
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
#endif
}

InterruptsHeld::InterruptsHeld() noexcept { held.fetch_add(1); }

InterruptsHeld::~InterruptsHeld() {
  if (held.fetch_sub(1) != 1) return;
  if (const int signal = noted.load()) EndAsAsked(signal);
}

bool InterruptNoted() noexcept { return noted.load() != 0; }

void ForgetInterrupt() noexcept { noted.store(0); }

}  // namespace qvr::os
