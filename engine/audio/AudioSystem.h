#pragma once
// The audio server: owns the clip library, the mixer and the output device, and keeps the
// game-side record of every voice (which source it belongs to, its last known position).
//
// Once per frame, at the end of the frame after destruction, it pushes the sources' current
// volume, pitch, mute, loop and pause to their voices together with the master volume, lets the
// device advance, and reads back which voices ended, so AudioSource::isPlaying() turns false.
//
// Clock: playback runs on unscaled time. The SDL device plays in real time on its own thread;
// the silent device advances by each frame's unscaled length. A time scale of 0 (the game's
// pause) therefore leaves sounds playing: a paused game is not a silent one; what stops them is
// AudioListener::setPaused or a master volume of 0, which the pause menu sets.
//
// Asking for a device never fails: with `silent`, or when SDL cannot open one (no sound card,
// no audio server), the silent device is used, after one info line in the second case.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace pitch {

class AudioSource;
class SilentAudioDevice;

struct AudioConfig {
  bool silent = false;      // never open a device (headless runs, CI)
  int sampleRate = 44100;   // output rate; clips are resampled to it
  int bufferFrames = 1024;  // SDL frames per callback: latency against robustness
  int maxVoices = 64;       // voices beyond this are dropped, so a storm of one-shots stays bounded
  std::string driver;       // SDL audio driver to ask for; empty: $SDL_AUDIODRIVER or SDL's choice
  std::string clipsFile;    // clip descriptions; empty: assets/audio/clips.json
  bool capture = false;     // the silent device mixes for real and keeps the samples (tests)
};

class AudioSystem final : public System {
 public:
  explicit AudioSystem(AudioConfig config = {});
  ~AudioSystem() override;

  void endFrame(World& world) override;
  // After every other system's end of frame, so that sources a scene load destroyed or created
  // are already known.
  int order() const override { return 1000; }

  ClipLibrary& clips() { return clips_; }
  // Makes every clip the game may play, without waiting for any samples (see ClipLibrary).
  void prepareClips();
  const AudioClip& clip(std::string_view name) { return clips_.get(name); }
  AudioDevice& device() { return *device_; }
  bool isSilent() const;
  // The silent device when it is in use, else null.
  SilentAudioDevice* silentDevice();
  const Mixer& mixer() const { return mixer_; }
  const AudioConfig& config() const { return config_; }
  // Voices the game side counts as live, one-shots included.
  size_t voiceCount() const { return tracks_.size(); }
  // The clips started since the last end of frame, in start order (a recording of play reads it
  // in its after-frame handler). Holds at most the voice limit.
  const std::vector<const AudioClip*>& startedThisFrame() const { return started_; }

  // ---- for AudioSource
  // 0 when the voice limit is reached.
  uint32_t startVoice(AudioSource& owner, const AudioClip& clip, float volumeScale, bool main);
  void stopVoice(uint32_t voice);
  void stopVoicesOf(const AudioSource& owner);
  size_t voicesOf(const AudioSource& owner) const;
  float voiceTime(uint32_t voice) const;

 private:
  struct Track {
    uint32_t id;
    Ref<AudioSource> owner;
    float scale;  // one-shot volume scale; 1 for the main clip
    bool main;
    // Last sent to the mixer.
    float gain, pitch;
    bool loop, paused;
    float time;  // last reported position, seconds
  };
  Track* find(uint32_t voice);
  const Track* find(uint32_t voice) const;
  void settings(const AudioSource& owner, const Track& t, MixCommand& c) const;
  void syncTracks();

  AudioConfig config_;
  ClipLibrary clips_;
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  // SDL's audio, kept from a search that found no device until this system goes (see
  // SdlAudioDevice::open).
  std::shared_ptr<void> deviceSearch_;

  std::vector<Track> tracks_;  // by id, ascending
  std::vector<MixCommand> pending_;
  std::vector<const AudioClip*> started_;
  std::vector<uint32_t> ended_;
  std::vector<VoiceTime> times_;
  uint32_t nextVoice_ = 1;
};

}  // namespace pitch
