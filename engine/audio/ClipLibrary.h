#pragma once
// Named clips: descriptions read from one JSON file (name -> description, see Synth.h), each
// rendered on first use and kept. A clip that cannot be made (unknown name, bad description,
// unreadable file) is logged once and comes back as a short silent clip, so game code that asks
// for a sound never has to check for failure.
//
// Rendered clips stay where they are for the library's lifetime: the mixer's thread holds
// pointers to them.
//
// When samples are made is a choice of the owner: on first use (the default, and what tests
// that read samples get), on a worker thread (the real device: loading a scene never waits for
// the synthesiser, and a clip asked for before its turn jumps the queue), in the same queue but a
// little at a time on the owner's own thread (where there is no thread to spare: a web page), or
// never (the silent device, which only needs each clip's length).

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace pitch {

class Component;

class ClipLibrary {
 public:
  // `file` empty: assets/audio/clips.json under the assets root. Nothing is read until a clip is
  // first asked for.
  explicit ClipLibrary(std::string file = {}, int sampleRate = kClipSampleRate);
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  enum class Rendering { OnUse, Worker, Frames, Never };
  // Set before the first get(); clips made earlier keep how they were made.
  void setRendering(Rendering r) { rendering_ = r; }
  Rendering rendering() const { return rendering_; }

  // Never fails; see above. Repeated calls return the same clip. `askedBy`, when given, is named
  // in the warning about a clip that cannot be made, with the content file that built it. The
  // clip's length is right at once; its samples are ready at once only when rendering on use.
  const AudioClip& get(std::string_view name, const Component* askedBy = nullptr);
  // Makes every described clip now (with the worker: queues them all, returning at once).
  void prepareAll();
  // Blocks until every clip queued for the worker is rendered (tests, benchmarks, shutdown); when
  // rendering in frames, renders them all now.
  void waitForWorker();
  // When rendering in frames: renders queued clips, in queue order, until `seconds` have passed
  // (one at least, however long it takes). Returns how many it rendered.
  int renderQueued(double seconds);
  // True when the file describes the clip (whether or not the description is valid).
  bool has(std::string_view name);
  // Every described name, sorted.
  std::vector<std::string> names();
  // Adds or replaces a description given as JSON text; the next get() renders it. A clip
  // already handed out stays valid.
  void describe(std::string name, std::string_view jsonText);
  size_t renderedCount() const { return rendered_.size(); }
  // Clips waiting to be made (read by the thread that asks for clips).
  size_t queuedCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
  }
  const std::string& file() const { return file_; }

  static constexpr float kSilentSeconds = 0.1f;
  // Seconds of layers (see renderSeconds in Synth.h) all clips of one library may render
  // together, so that a clip file cannot make start-up stall however it is written; the game's
  // own file asks for under 200.
  static constexpr float kMaxRenderSeconds = 600;

 private:
  void load();
  void workerLoop();

  struct Job {
    AudioClip* clip;
    ClipDesc desc;
  };

  std::string file_;
  int sampleRate_;
  bool loaded_ = false;
  float renderedSeconds_ = 0;
  std::map<std::string, std::string, std::less<>> descriptions_;  // name -> JSON text
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> rendered_;
  std::vector<std::unique_ptr<AudioClip>> retired_;
  Rendering rendering_ = Rendering::OnUse;
  bool preparing_ = false;  // main thread only

  // The worker's queue; clips named in it are touched by the worker alone until ready.
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stopping_ = false;
  std::thread worker_;
};

}  // namespace pitch
