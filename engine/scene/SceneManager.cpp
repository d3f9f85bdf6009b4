/*
 * Keeps track of the running scene and swaps it for another. The static load calls find the
 * current world's manager and leave a name in pending_; endFrame picks it up and runs loadNow, so
 * several requests in one frame end in one load, of the last name. loadNow builds the new scene as
 * staged objects beside the old one, which is destroyed only after the file's objects and settings
 * have been accepted. The build list, read once in the constructor, gives scenes their index.
 */
#include "engine/scene/SceneManager.h"

#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"

namespace pitch {

namespace {
constexpr float kMinFixedStep = 0.001f, kMaxFixedStep = 1.0f;

SceneManager* current() {
  World* w = World::current();
  return w ? w->system<SceneManager>() : nullptr;
}
}  // namespace

// loader_ reads config_ because the parameter has been moved from by then; this relies on config_
// being declared before loader_. A missing or bad build.json leaves the list empty, and loading by
// name still works.
SceneManager::SceneManager(SceneManagerConfig config)
    : config_(std::move(config)),
      loader_(config_.prefabsDir.empty() ? Resources::assetsRoot() + "/prefabs" : config_.prefabsDir) {
  if (config_.scenesDir.empty()) config_.scenesDir = Resources::assetsRoot() + "/scenes";
  std::string text;
  const std::string file = config_.scenesDir + "/build.json";
  if (!readTextFile(file, text)) {
    log::warning("scene build list {} cannot be read ({}); scenes load by name only", file, readErrorText(errno));
    return;
  }
  json doc;
  std::string error;
  if (!parseJsonText(text, doc, error)) {
    log::error("scene build list {} is not valid: {}", file, error);
    return;
  }
  const auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
  if (scenes == doc.end() || !scenes->is_array()) {
    log::error("scene build list {} is not valid: expected {{\"scenes\": [names]}}", file);
    return;
  }
  for (size_t i = 0; i < scenes->size(); ++i) {
    const json& s = (*scenes)[i];
    if (!s.is_string() || !isSafeContentName(s.get_ref<const std::string&>())) {
      log::error("scene build list {} is not valid: at /scenes/{}: expected a plain scene name, found {}", file, i,
                 jsonExcerpt(s));
      // One bad name empties the whole list: skipping it would shift the index of the scenes after
      // it.
      buildList_.clear();
      return;
    }
    buildList_.push_back(s.get<std::string>());
  }
}

int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

// The name is checked later, in loadNow. An empty name cancels a waiting load, while a bad index
// in the other overload leaves it waiting.
void SceneManager::request(std::string_view name) { pending_ = name; }

void SceneManager::request(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("scene build index {} is not in the build list ({} scenes)", buildIndex, buildList_.size());
    return;
  }
  pending_ = buildList_[static_cast<size_t>(buildIndex)];
}

bool SceneManager::loadNow(World& world, std::string_view sceneName) {
  const std::string name(sceneName);
  if (!isSafeContentName(name)) {
    lastError_ = "scene name '" + name + "' is not a plain name";
    log::error(lastError_);
    return false;
  }
  const std::string file = config_.scenesDir + "/" + name + ".json";
  std::string text;
  if (!readTextFile(file, text)) {
    const int err = errno;
    lastError_ = err == ENOENT ? "scene '" + name + "' not found: " + file + " cannot be read"
                               : "scene '" + name + "' not loaded: " + file + " cannot be read: " + readErrorText(err);
    log::error(lastError_);
    return false;
  }
  // On failure buildScene has already discarded its objects; the settings check below has to do
  // that itself.
  LoadResult r = loader_.buildScene(world, text, file);
  if (!r.ok()) {
    lastError_ = "scene '" + name + "' not loaded: " + r.error;
    log::error(lastError_);
    return false;
  }
  // Settings are checked before the old scene goes, so a bad value refuses the whole file.
  float fixedStep = 0;
  try {
    // An absent value leaves fixedStep at 0, and the clock then keeps the step it had. The range
    // test is negated as a whole so that NaN fails too.
    if (auto it = r.settings.find("fixedStep"); it != r.settings.end()) {
      // Below a millisecond the fixed steps of one frame would stall it; above a second the
      // physics no longer steps at all in a frame.
      if (!jsonFloat(*it, fixedStep) || !(fixedStep >= kMinFixedStep && fixedStep <= kMaxFixedStep))
        throw FieldError{"fixedStep: expected seconds from 0.001 to 1, found " + jsonExcerpt(*it)};
    }
    // The hook can refuse the scene by throwing FieldError; the old scene's objects still exist at
    // this point.
    if (onSettings) onSettings(world, r.settings);
  } catch (const FieldError& e) {
    world.discardStaged(r.roots);
    lastError_ = "scene '" + name + "' not loaded: " + file + ": at /settings: " + e.message;
    log::error(lastError_);
    return false;
  }
  lastError_.clear();
  // What the old scene stored is on the disk before the new one starts.
  Settings::flush();
  Settings::waitForDisk();
  world.destroySceneObjects();
  if (fixedStep > 0) world.clock().fixedDeltaTime = fixedStep;
  // Set before adoptStaged wakes the objects, so one that asks for the active scene while waking
  // gets the new name.
  active_ = name;
  ++loadCount_;
  world.adoptStaged(r.roots);
  log::info("scene '{}' loaded", name);
  if (onLoaded) onLoaded(world, name);
  return true;
}

void SceneManager::endFrame(World& world) {
  if (pending_.empty()) return;
  // Emptied before the load, so a scene requested while the new objects wake is kept for the next
  // endFrame.
  const std::string name = std::move(pending_);
  pending_.clear();
  loadNow(world, name);
}

void SceneManager::loadScene(std::string_view name) {
  if (SceneManager* m = current()) m->request(name);
}

void SceneManager::loadScene(int buildIndex) {
  if (SceneManager* m = current()) m->request(buildIndex);
}

void SceneManager::reloadScene() {
  if (SceneManager* m = current(); m && !m->active_.empty()) m->request(m->active_);
}

std::string SceneManager::activeSceneName() {
  SceneManager* m = current();
  return m ? m->active_ : std::string{};
}

int SceneManager::activeSceneBuildIndex() {
  SceneManager* m = current();
  return m ? m->buildIndexOf(m->active_) : -1;
}

int SceneManager::sceneCountInBuildSettings() {
  SceneManager* m = current();
  return m ? static_cast<int>(m->buildList_.size()) : 0;
}

// Works at once, not at the end of the frame. A failure is logged and leaves lastError_ as it was.
GameObject* SceneManager::instantiatePrefab(std::string_view name, Transform* parent) {
  SceneManager* m = current();
  if (!m) return nullptr;
  World& w = *World::current();
  LoadResult r = m->loader_.buildPrefab(w, std::string(name), parent);
  if (!r.ok()) {
    log::error(r.error);
    return nullptr;
  }
  w.adoptStaged(r.roots);
  return r.roots.front();
}

}  // namespace pitch
