// The sound library under SDL's audio (ALSA) prints its own errors on standard error: a
// machine without a sound card gets a screenful of them at the first bell. The station
// says what matters itself (no sound: the bell is shown instead), so the library is
// told to keep quiet. It is looked for where it lies at run time, as SDL finds it, so
// that the window needs no build of it.
#pragma once

namespace frontends {

// Sends the sound library's error messages nowhere, for the rest of the process; does
// nothing where the library is not installed. Call before SDL opens its audio.
void quiet_sound_library();

}  // namespace frontends
