#pragma once
// Internal to the audio module: what the sound device does differently on a desktop
// (SdlAudioDeviceDesktop.cpp) and in a web page (SdlAudioDeviceWeb.cpp).

#ifndef PITCH_INTERNAL_AUDIO
#error "engine/audio/SdlAudioDevicePlatform.h is internal to the audio module"
#endif

#include "engine/audio/ClipLibrary.h"

namespace pitch::sdl_audio_platform {

// Keeps the system's sound library from writing every step of a failed device search to the
// terminal before SDL gets to say no; the one line that matters (playing silently) is the audio
// system's.
void quietSystemSound();

// How the clips a real device plays are made: by a worker, so that no load or frame waits for
// them; in a web page, which runs the game on its one thread with none to spare, a few
// milliseconds' worth at the end of each frame.
ClipLibrary::Rendering clipRendering();

}  // namespace pitch::sdl_audio_platform
