/*
 * Turns a component's play, stop and pause calls into voices of its world's AudioSystem. play()
 * holds the id of the one main voice, which isPlaying() and time() go by, while one-shots start
 * beside it. Without an audio system nothing starts and times read 0.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace pitch {

// The object is tested first because world() is asked for only when there is one.
AudioSystem* AudioSource::server() const {
  World* w = gameObject() ? &world() : nullptr;
  return w ? w->system<AudioSystem>() : nullptr;
}

void AudioSource::play() {
  AudioSystem* sys = server();
  if (!sys || clip.empty() || !isActiveAndEnabled()) return;
  // A second play() replaces the held voice instead of layering over it; calls turned away above
  // leave that voice and the pause flag untouched.
  if (voice_) sys->stopVoice(voice_);
  paused_ = false;
  voice_ = sys->startVoice(*this, sys->clips().get(clip, this), 1, true);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
  AudioSystem* sys = server();
  if (!sys || clipName.empty() || !isActiveAndEnabled()) return;
  // The id is dropped, so one-shots overlap freely and a source playing nothing else reports
  // isPlaying() false.
  sys->startVoice(*this, sys->clips().get(clipName, this), volumeScale, false);
}

void AudioSource::stop() {
  // Ends voices by owner rather than by id, since one-shot ids were not kept.
  if (AudioSystem* sys = server()) sys->stopVoicesOf(*this);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::pause() { paused_ = true; }
void AudioSource::unPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return voice_ != 0 && !paused_; }

float AudioSource::time() const {
  AudioSystem* sys = voice_ ? server() : nullptr;
  return sys ? sys->voiceTime(voice_) : 0.0f;
}

float AudioSource::clipLength() const {
  AudioSystem* sys = server();
  return sys && !clip.empty() ? sys->clips().get(clip, this).length() : 0.0f;
}

void AudioSource::awake() {
  // Render the clip while the scene loads rather than on the frame it is first heard.
  if (AudioSystem* sys = server(); sys && !clip.empty()) sys->clips().get(clip, this);
}

void AudioSource::onEnable() {
  // Disabling dropped the voice, so enabling again starts a new one.
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

void AudioSource::reflect([[maybe_unused]] TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("pitch", &AudioSource::pitch);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("mute", &AudioSource::mute);
  t.field("spatialBlend", &AudioSource::spatialBlend);
  t.field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
  t.handler("Play", &AudioSource::play);
  t.handler("Stop", &AudioSource::stop);
  t.handler("Pause", &AudioSource::pause);
  t.handler("UnPause", &AudioSource::unPause);
  t.handler("PlayOneShot", &AudioSource::playOneShotNamed);
}

}  // namespace pitch
