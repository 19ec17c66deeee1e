// The terminal as the station uses it, and as it was found. The station's mode is raw
// input (no echo, no line editing, no signals or flow control from keys) on the
// alternate screen; leaving it restores the settings found when it was first entered,
// shows the cursor, resets the colours and leaves the alternate screen. Process-wide, as
// the terminal is: the exit path restores it too.
#pragma once

namespace frontends {

// Enters the station's mode on standard input and output (again after a job stop, when
// the shell may have changed the settings meanwhile) with a cleared screen.
void enter_station_mode();
// Gives the terminal back as it was found; nothing when it is not in the station's mode.
void leave_station_mode();

}  // namespace frontends
