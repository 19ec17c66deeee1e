#include "frontends/sdl/quiet_sound_library.h"

#include <dlfcn.h>

namespace frontends {

namespace {

// The library's error handler: the place, the error and a printf format with its values.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void say_nothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/,
                 ...) {}

}  // namespace

void quiet_sound_library() {
  static bool done = false;
  if (done) return;
  done = true;
  // Kept loaded for the rest of the process: SDL opens the same library and so meets the
  // handler set here, even after it closed its own handle and opened it again.
  void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto set = reinterpret_cast<SetErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"));
  if (set) set(say_nothing);
}

}  // namespace frontends
