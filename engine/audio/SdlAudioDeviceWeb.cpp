#include "engine/audio/SdlAudioDevicePlatform.h"

namespace pitch::sdl_audio_platform {

// A page has no ALSA, and no loading of libraries at all (asking aborts the program).
void quietSystemSound() {}

ClipLibrary::Rendering clipRendering() { return ClipLibrary::Rendering::Frames; }

}  // namespace pitch::sdl_audio_platform
