#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SdlAudioDevicePlatform.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace pitch {

namespace {

// Where clips are made at the end of each frame: this much of the frame goes to them.
constexpr double kFrameRenderSeconds = 0.004;

}  // namespace

AudioSystem::AudioSystem(AudioConfig config)
    : config_(std::move(config)), clips_(config_.clipsFile), mixer_(config_.sampleRate, config_.maxVoices) {
  started_.reserve(static_cast<size_t>(std::max(1, config_.maxVoices)));
  if (!config_.silent) {
    std::string error;
    device_ =
        SdlAudioDevice::open(mixer_, {config_.sampleRate, config_.bufferFrames, config_.driver}, error, &deviceSearch_);
    if (!device_) log::warning("audio: no sound device ({}); playing silently", error);
  }
  if (!device_) device_ = std::make_unique<SilentAudioDevice>(mixer_, config_.capture);
  // Nobody hears the silent device unless it captures, so its clips need only their lengths; a
  // real device gets its sounds made as its platform allows (SdlAudioDevicePlatform.h).
  if (isSilent())
    clips_.setRendering(config_.capture ? ClipLibrary::Rendering::OnUse : ClipLibrary::Rendering::Never);
  else
    clips_.setRendering(sdl_audio_platform::clipRendering());
  const size_t n = static_cast<size_t>(std::max(1, config_.maxVoices));
  tracks_.reserve(n);
  pending_.reserve(n * 2);
  ended_.reserve(n);
  times_.reserve(n);
}

AudioSystem::~AudioSystem() {
  // The device first: once it is closed nothing reads the clips or the mixer.
  device_.reset();
  for (const Track& t : tracks_)
    if (AudioSource* o = t.owner.get(); o && t.main && o->voice_ == t.id) o->voice_ = 0;
}

void AudioSystem::prepareClips() {
  // Every clip object now (for the silent device only its length), so that the first play of a
  // sound in the middle of a match does no parsing and no allocation.
  if (clips_.rendering() != ClipLibrary::Rendering::OnUse) clips_.prepareAll();
}

bool AudioSystem::isSilent() const { return dynamic_cast<const SilentAudioDevice*>(device_.get()) != nullptr; }

SilentAudioDevice* AudioSystem::silentDevice() { return dynamic_cast<SilentAudioDevice*>(device_.get()); }

AudioSystem::Track* AudioSystem::find(uint32_t voice) {
  auto it =
      std::lower_bound(tracks_.begin(), tracks_.end(), voice, [](const Track& t, uint32_t v) { return t.id < v; });
  return it != tracks_.end() && it->id == voice ? &*it : nullptr;
}

const AudioSystem::Track* AudioSystem::find(uint32_t voice) const {
  return const_cast<AudioSystem*>(this)->find(voice);
}

void AudioSystem::settings(const AudioSource& o, const Track& t, MixCommand& c) const {
  c.gain = o.mute ? 0.0f : std::clamp(o.volume, 0.0f, 1.0f) * t.scale;
  c.pitch = std::clamp(o.pitch, 0.0f, 3.0f);
  c.loop = t.main && o.loop;
  c.paused = o.paused_;
  c.ignoreMaster = o.ignoreListenerVolume;
}

uint32_t AudioSystem::startVoice(AudioSource& owner, const AudioClip& clip, float volumeScale, bool main) {
  if (static_cast<int>(tracks_.size()) >= config_.maxVoices) return 0;
  // Ids only grow, which keeps tracks_ sorted; 2^32 voices is years of play.
  const uint32_t id = nextVoice_++;
  Track t{id, &owner, std::max(0.0f, volumeScale), main, 0, 0, false, false, 0};
  MixCommand c;
  c.kind = MixCommand::Kind::Start;
  c.voice = id;
  c.clip = &clip;
  settings(owner, t, c);
  t.gain = c.gain;
  t.pitch = c.pitch;
  t.loop = c.loop;
  t.paused = c.paused;
  tracks_.push_back(t);
  pending_.push_back(c);
  if (started_.size() < started_.capacity()) started_.push_back(&clip);
  return id;
}

void AudioSystem::stopVoice(uint32_t voice) {
  Track* t = find(voice);
  if (!t) return;
  MixCommand c;
  c.kind = MixCommand::Kind::Stop;
  c.voice = voice;
  pending_.push_back(c);
  tracks_.erase(tracks_.begin() + (t - tracks_.data()));
}

void AudioSystem::stopVoicesOf(const AudioSource& owner) {
  std::erase_if(tracks_, [&](const Track& t) {
    if (t.owner.get() != &owner) return false;
    MixCommand c;
    c.kind = MixCommand::Kind::Stop;
    c.voice = t.id;
    pending_.push_back(c);
    return true;
  });
}

size_t AudioSystem::voicesOf(const AudioSource& owner) const {
  return static_cast<size_t>(
      std::count_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.owner.get() == &owner; }));
}

float AudioSystem::voiceTime(uint32_t voice) const {
  const Track* t = find(voice);
  return t ? t->time : 0.0f;
}

void AudioSystem::syncTracks() {
  std::erase_if(tracks_, [&](Track& t) {
    MixCommand c;
    c.voice = t.id;
    const AudioSource* o = t.owner.get();
    if (!o) {
      // Its source went without stopping it (a world torn down around a live system).
      c.kind = MixCommand::Kind::Stop;
      pending_.push_back(c);
      return true;
    }
    c.kind = MixCommand::Kind::Update;
    settings(*o, t, c);
    if (c.gain != t.gain || c.pitch != t.pitch || c.loop != t.loop || c.paused != t.paused) {
      t.gain = c.gain;
      t.pitch = c.pitch;
      t.loop = c.loop;
      t.paused = c.paused;
      pending_.push_back(c);
    }
    return false;
  });
}

void AudioSystem::endFrame(World& world) {
  clips_.renderQueued(kFrameRenderSeconds);
  syncTracks();
  mixer_.submit(pending_, AudioListener::volume(), AudioListener::paused());
  started_.clear();
  device_->advance(world.clock().unscaledDeltaTime);
  mixer_.collect(ended_, times_);
  for (uint32_t id : ended_) {
    Track* t = find(id);
    if (!t) continue;  // stopped meanwhile
    if (AudioSource* o = t->owner.get(); o && t->main && o->voice_ == id) {
      o->voice_ = 0;
      o->paused_ = false;
    }
    tracks_.erase(tracks_.begin() + (t - tracks_.data()));
  }
  for (const VoiceTime& vt : times_)
    if (Track* t = find(vt.voice)) t->time = vt.seconds;
}

}  // namespace pitch
