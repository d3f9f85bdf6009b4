#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevicePlatform.h"
#include "engine/core/Log.h"

namespace pitch {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, uint32_t device, int sampleRate, std::string driver)
    : mixer_(mixer), device_(device), sampleRate_(sampleRate), driver_(std::move(driver)) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer, const SdlAudioOptions& options, std::string& error,
                                                     std::shared_ptr<void>* keep) {
  if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
  sdl_audio_platform::quietSystemSound();
  // Subsystem init is counted, so this sits happily beside the window's own SDL_Init.
  const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
  // The hint is process-wide; a later device must not inherit this one's choice.
  if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (init != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.outputRate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(options.bufferFrames > 0 ? options.bufferFrames : 1024);
  want.callback = &SdlAudioDevice::callback;
  // No changes allowed: SDL converts rate, format and channels for the hardware, so the mixer
  // always renders mono float at its own rate.
  SDL_AudioSpec have{};
  std::unique_ptr<SdlAudioDevice> self(new SdlAudioDevice(mixer, 0, mixer.outputRate(), ""));
  want.userdata = self.get();
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    if (keep)
      *keep = std::shared_ptr<void>(nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    else
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  self->device_ = id;
  const char* driver = SDL_GetCurrentAudioDriver();
  self->driver_ = driver ? driver : "";
  // SDL converts for the hardware; what it opened is said once, for the player who hears nothing.
  log::info("audio: {} device opened at {} Hz, {} channel{}, {}-bit {}, {} frames a buffer", self->driver_, have.freq,
            static_cast<int>(have.channels), have.channels == 1 ? "" : "s", SDL_AUDIO_BITSIZE(have.format),
            SDL_AUDIO_ISFLOAT(have.format) ? "float" : "integer", static_cast<int>(have.samples));
  SDL_PauseAudioDevice(id, 0);
  return self;
}

SdlAudioDevice::~SdlAudioDevice() {
  // One that never opened is open()'s to settle, which keeps or stops the subsystem itself.
  if (device_ == 0) return;
  // Closing waits for a running callback, so the mixer is safe to go after this.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  d->mixer_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace pitch
