#include "platform/end_signals.h"

#include <signal.h>

#include <initializer_list>

namespace quorvanel {

#ifdef _WIN32

// Windows has neither signal: a GUI program is ended by its window's close, which SDL reports.
void EndOnHangUpAndQuit() {}

#else

namespace {

// Raising SIGTERM is safe in a handler, and SDL's own handler for it asks the loop to close.
void EndAsTerminated(int) {
  raise(SIGTERM);
}

}  // namespace

void EndOnHangUpAndQuit() {
  for (const int number : {SIGHUP, SIGQUIT}) {
    struct sigaction now {};
    if (sigaction(number, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction ending {};
    ending.sa_handler = EndAsTerminated;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = SA_RESTART;
    sigaction(number, &ending, nullptr);
  }
}

#endif

}  // namespace quorvanel
