#include <dlfcn.h>

#include "engine/audio/SdlAudioDevicePlatform.h"

namespace pitch::sdl_audio_platform {

namespace {
void sayNothing(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

// ALSA's messages (a dozen lines on a machine without a sound card) go to a handler that says
// nothing. The library is the one SDL loads itself, found by name so the build does not depend
// on it.
void quietSystemSound() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA, nothing to quieten
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&sayNothing);
  // Kept loaded: the handler lives in the library for the whole process.
}

ClipLibrary::Rendering clipRendering() { return ClipLibrary::Rendering::Worker; }

}  // namespace pitch::sdl_audio_platform
