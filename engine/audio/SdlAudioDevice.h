#pragma once
// The SDL audio device: SDL's audio thread calls back for every buffer and the callback runs
// the mixer. The game thread only exchanges commands with the mixer (see Mixer.h), so it never
// waits for a mix and the callback never waits for a frame.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace pitch {

class Mixer;

struct SdlAudioOptions {
  int sampleRate = 44100;
  int bufferFrames = 1024;  // per callback: about 23 ms at 44100 Hz
  std::string driver;       // SDL driver name ("pulseaudio", "alsa", "dummy"); empty: SDL's choice
};

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output device, or returns null with the reason in `error`. Where SDL's
  // audio started but found no device to open, it is left running in `keep` when given, and
  // stops when `keep` is released: stopping it waits out the tenth of a second SDL's device
  // watcher sleeps between looks, which a start would otherwise spend before its first frame.
  static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer, const SdlAudioOptions& options, std::string& error,
                                              std::shared_ptr<void>* keep = nullptr);
  ~SdlAudioDevice() override;

  const char* name() const override { return "sdl"; }
  int sampleRate() const override { return sampleRate_; }
  void advance(double) override {}
  // The SDL driver in use ("pulseaudio", "dummy", ...).
  const std::string& driver() const { return driver_; }

 private:
  SdlAudioDevice(Mixer& mixer, uint32_t device, int sampleRate, std::string driver);
  static void callback(void* self, uint8_t* stream, int bytes);

  Mixer& mixer_;
  uint32_t device_;
  int sampleRate_;
  std::string driver_;
};

}  // namespace pitch
