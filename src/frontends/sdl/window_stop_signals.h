// Stop signals in the window. SDL turns SIGINT and SIGTERM into its quit event, as if the
// window were closed, and leaves SIGHUP and SIGQUIT to kill the process. The station
// ends the same clean way on all four and needs to know which one came (its exit
// status names it): each is noted, the first one kept, and passed on to SDL's own
// SIGTERM handling, which queues the quit event and wakes the event wait.
#pragma once

namespace frontends {

// Installs the noting handlers; after SDL's events are set up (they install SDL's own).
// Where SDL handles no signals (its hint says so) nothing is installed.
void note_window_stop_signals();
// The first stop signal noted, 0 while none came.
int noted_window_stop_signal();

}  // namespace frontends
