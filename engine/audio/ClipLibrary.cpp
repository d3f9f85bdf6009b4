/*
 * Turns clip names into AudioClip objects, going from the JSON text kept for each name to a parsed
 * description and then to samples. get() is the centre: it looks in the cache, loads the
 * descriptions once, fixes the clip's length and then renders, queues or leaves the samples
 * unmade, depending on the rendering mode. Queued jobs are taken by workerLoop() on its own thread
 * or by renderQueued() on the caller's. Both write the samples first and mark the clip ready last,
 * since a voice may already be playing it.
 */
#include "engine/audio/ClipLibrary.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/Synth.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"

namespace pitch {

ClipLibrary::ClipLibrary(std::string file, int sampleRate) : file_(std::move(file)), sampleRate_(sampleRate) {}

// Jobs not yet begun are dropped, but a render in progress finishes before join() returns, because
// it writes into a clip this object owns.
ClipLibrary::~ClipLibrary() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void ClipLibrary::workerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before the lock is released: the queue may now be empty while a clip is still being
    // made, and waitForWorker() must not take that for done.
    busy_ = true;
    lock.unlock();
    renderClip(job.desc, sampleRate_, job.clip->samples);
    // Brings the sample count to the length get() already gave out, so a voice advanced by that
    // length stays inside the samples.
    job.clip->samples.resize(job.clip->frames, 0.0f);
    job.clip->markReady();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void ClipLibrary::waitForWorker() {
  if (rendering_ == Rendering::Frames) {
    while (renderQueued(1e9) > 0) {
    }
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

void ClipLibrary::prepareAll() {
  load();
  preparing_ = true;
  for (const auto& [name, desc] : descriptions_) get(name);
  preparing_ = false;
}

void ClipLibrary::load() {
  if (loaded_) return;
  // Set before reading, so a missing or broken file is tried and logged once rather than at each
  // get().
  loaded_ = true;
  if (file_.empty()) file_ = Resources::assetPath("audio/clips.json");
  std::string text;
  if (!readTextFile(file_, text)) {
    log::warning("audio: cannot read the clip file {} ({}); every clip will be silent", file_, readErrorText(errno));
    return;
  }
  nlohmann::json j;
  std::string why;
  // A parse failure's reason names the line and column.
  if (parseJsonText(text, j, why, {.comments = false}) && !j.is_object())
    why = "expected an object of name -> description";
  if (!why.empty()) {
    log::warning("audio: the clip file {} is not valid: {}; every clip will be silent", file_, why);
    return;
  }
  // Each description is kept as text and parsed in get(), so a bad one costs only its own clip.
  for (const auto& [name, desc] : j.items()) descriptions_.emplace(name, dumpJson(desc));
}

namespace {
// "Ball:AudioSource from assets/scenes/matchstart.json": who asked, for a content author to find.
std::string asker(const Component* c) {
  if (!c || !c->gameObject()) return {};
  const GameObject* go = c->gameObject();
  std::string s = go->path() + ":" + c->type().name;
  if (go->sourceFile) s += " from " + *go->sourceFile;
  return s;
}
}  // namespace

const AudioClip& ClipLibrary::get(std::string_view name, const Component* askedBy) {
  if (auto it = rendered_.find(name); it != rendered_.end()) return *it->second;
  load();
  auto clip = std::make_unique<AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = sampleRate_;

  // Stays empty while the clip can be made. With 590 s already counted, a clip costing 20 s is
  // refused at 610 and adds nothing, so a later one of 5 s still fits.
  std::string error;
  ClipDesc desc;
  auto d = descriptions_.find(name);
  if (d == descriptions_.end()) {
    error = "no such clip in " + file_;
  } else {
    nlohmann::json j;
    std::string why;
    if (!parseJsonText(d->second, j, why, {.comments = false})) {
      error = "the description is not valid JSON: " + why;
    } else if (parseClipDesc(j, desc, error)) {
      // The budget counts what a clip would cost to render, however and whenever it is rendered.
      if (renderedSeconds_ + desc.renderSeconds() > kMaxRenderSeconds)
        error = "rendering it would take the clips of " + file_ + " past the " +
                std::to_string(static_cast<int>(kMaxRenderSeconds)) + " s of sound they may render together";
      else
        renderedSeconds_ += desc.renderSeconds();
    }
  }
  AudioClip& out = *clip;
  // Stored even after an error, so later calls find the same silent clip and do not warn again.
  // The map holds a pointer, so `out` stays valid as more clips are added.
  rendered_.emplace(std::string(name), std::move(clip));
  if (!error.empty()) {
    const std::string who = asker(askedBy);
    if (who.empty())
      log::warning("audio: clip \"{}\": {}; playing silence instead", name, error);
    else
      log::warning("audio: clip \"{}\" (asked by {}): {}; playing silence instead", name, who, error);
    out.samples.assign(static_cast<size_t>(kSilentSeconds * sampleRate_), 0.0f);
    out.frames = out.samples.size();
    out.markReady();
    return out;
  }
  // The same length renderClip gives, known before any sample is made.
  out.frames = static_cast<size_t>(std::lround(static_cast<double>(desc.length()) * sampleRate_));
  switch (rendering_) {
    case Rendering::OnUse:
      renderClip(desc, sampleRate_, out.samples);
      out.samples.resize(out.frames, 0.0f);
      out.markReady();
      break;
    // The clip has a length but no samples and is not marked ready, so the mixer just moves voices
    // through it.
    case Rendering::Never:
      break;
    case Rendering::Worker:
    case Rendering::Frames: {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // A clip wanted now goes before those queued only in advance.
        if (preparing_)
          jobs_.push_back({&out, std::move(desc)});
        else
          jobs_.push_front({&out, std::move(desc)});
      }
      if (rendering_ == Rendering::Frames) break;
      if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
      wake_.notify_one();
      break;
    }
  }
  return out;
}

// The deadline is checked between clips, not inside one, so a long clip can overrun it. The first
// clip skips the check, so even 0 seconds makes progress.
int ClipLibrary::renderQueued(double seconds) {
  if (rendering_ != Rendering::Frames) return 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int rendered = 0;
  // Nothing else touches the queue in this mode: the owner's thread is the only one.
  while (!jobs_.empty() && (rendered == 0 || std::chrono::steady_clock::now() < until)) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    renderClip(job.desc, sampleRate_, job.clip->samples);
    job.clip->samples.resize(job.clip->frames, 0.0f);
    job.clip->markReady();
    ++rendered;
  }
  return rendered;
}

bool ClipLibrary::has(std::string_view name) {
  load();
  return descriptions_.find(name) != descriptions_.end();
}

std::vector<std::string> ClipLibrary::names() {
  load();
  std::vector<std::string> out;
  for (const auto& [name, desc] : descriptions_) out.push_back(name);
  return out;
}

void ClipLibrary::describe(std::string name, std::string_view jsonText) {
  load();
  if (auto it = rendered_.find(name); it != rendered_.end()) {
    // Kept rather than freed, because a playing voice or a queued job may still hold its address,
    // which moving the unique_ptr does not change.
    retired_.push_back(std::move(it->second));
    rendered_.erase(it);
  }
  descriptions_[std::move(name)] = std::string(jsonText);
}

}  // namespace pitch
