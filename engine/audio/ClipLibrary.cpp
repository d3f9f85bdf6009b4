#include "engine/audio/ClipLibrary.h"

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

void ClipLibrary::load() {
  if (loaded_) return;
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

  std::string error;
  ClipDesc desc;
  auto d = descriptions_.find(name);
  if (d == descriptions_.end()) {
    error = "no such clip in " + file_;
  } else {
    nlohmann::json j;
    std::string why;
    if (!parseJsonText(d->second, j, why, {.comments = false}))
      error = "the description is not valid JSON: " + why;
    else if (parseClipDesc(j, desc, error)) {
      if (renderedSeconds_ + desc.renderSeconds() > kMaxRenderSeconds) {
        error = "rendering it would take the clips of " + file_ + " past the " +
                std::to_string(static_cast<int>(kMaxRenderSeconds)) + " s of sound they may render together";
      } else {
        renderedSeconds_ += desc.renderSeconds();
        renderClip(desc, sampleRate_, clip->samples);
      }
    }
  }
  if (!error.empty()) {
    const std::string who = asker(askedBy);
    if (who.empty())
      log::warning("audio: clip \"{}\": {}; playing silence instead", name, error);
    else
      log::warning("audio: clip \"{}\" (asked by {}): {}; playing silence instead", name, who, error);
    clip->samples.assign(static_cast<size_t>(kSilentSeconds * sampleRate_), 0.0f);
  }
  const AudioClip& out = *clip;
  rendered_.emplace(std::string(name), std::move(clip));
  return out;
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
    retired_.push_back(std::move(it->second));
    rendered_.erase(it);
  }
  descriptions_[std::move(name)] = std::string(jsonText);
}

}  // namespace pitch
