// The interrupt, termination and hang-up requests a run notes instead of ending at once, the same
// on every system (the C library's signals; on Windows it maps the console's Ctrl+C to SIGINT).
#include <csignal>
#include <cstdlib>

#include "platform/platform.h"

namespace px2dspx {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) {
  stopSignal = signal;
#ifdef _WIN32
  // Windows's C library sets a signal back to its default before calling the handler.
  (void)std::signal(signal, NoteStopSignal);
#endif
}

}  // namespace

void WatchStopSignals() {
  (void)std::signal(SIGINT, NoteStopSignal);
  (void)std::signal(SIGTERM, NoteStopSignal);
#ifdef SIGHUP
  // A closed terminal or SSH session stops the run as Ctrl+C does.
  (void)std::signal(SIGHUP, NoteStopSignal);
#endif
}

int StopSignal() { return stopSignal; }

void EndByStopSignal(int signal) {
  (void)std::signal(signal, SIG_DFL);
  (void)std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace px2dspx
