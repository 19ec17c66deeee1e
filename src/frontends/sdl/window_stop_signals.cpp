/*
 * Wraps SDL's SIGTERM handler. note_window_stop_signals saves the installed handler in
 * g_sdl_handler and installs note_and_pass_on for four stop signals. Each of these records the
 * first signal number and calls the saved handler as for SIGTERM. noted_window_stop_signal reads
 * the record.
 */
#include "frontends/sdl/window_stop_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace frontends {

namespace {

volatile std::sig_atomic_t g_first_signal = 0;
void (*g_sdl_handler)(int) = nullptr;  // SDL's handler of SIGTERM

void note_and_pass_on(int sig) {
  if (g_first_signal == 0) g_first_signal = sig;
  g_sdl_handler(SIGTERM);
}

bool is_a_handler(void (*handler)(int)) { return handler != SIG_DFL && handler != SIG_IGN; }

}  // namespace

void note_window_stop_signals() {
  struct sigaction sdl {};
  // Nothing is installed when SIGTERM has no plain handler: none, ignored, or an SA_SIGINFO one.
  if (::sigaction(SIGTERM, nullptr, &sdl) != 0 || (sdl.sa_flags & SA_SIGINFO) || !is_a_handler(sdl.sa_handler)) return;
  if (sdl.sa_handler == note_and_pass_on) return;  // installed already
  g_sdl_handler = sdl.sa_handler;
  struct sigaction noting {};
  noting.sa_handler = note_and_pass_on;
  sigemptyset(&noting.sa_mask);
  // All four signals are blocked while the handler runs, so a second one cannot interrupt the
  // first one's noting.
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&noting.sa_mask, sig);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::sigaction(sig, &noting, nullptr);
}

int noted_window_stop_signal() { return g_first_signal; }

}  // namespace frontends
