#include "engine/scene/SceneManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"

namespace pitch {

namespace {
SceneManager* current() {
  World* w = World::current();
  return w ? w->system<SceneManager>() : nullptr;
}
}  // namespace

SceneManager::SceneManager(SceneManagerConfig config)
    : config_(std::move(config)),
      loader_(config_.prefabsDir.empty() ? Resources::assetsRoot() + "/prefabs" : config_.prefabsDir) {
  if (config_.scenesDir.empty()) config_.scenesDir = Resources::assetsRoot() + "/scenes";
  std::string text;
  const std::string file = config_.scenesDir + "/build.json";
  if (!readTextFile(file, text)) {
    log::warning("scene build list {} not found; scenes load by name only", file);
    return;
  }
  try {
    const json doc = json::parse(text, nullptr, true, true);
    for (const json& s : doc.at("scenes")) buildList_.push_back(s.get<std::string>());
  } catch (const std::exception& e) {
    log::error("scene build list {} is not valid: {}", file, e.what());
    buildList_.clear();
  }
}

int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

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
    lastError_ = "scene '" + name + "' not found: " + file + " cannot be read";
    log::error(lastError_);
    return false;
  }
  LoadResult r = loader_.buildScene(world, text, file);
  if (!r.ok()) {
    lastError_ = "scene '" + name + "' not loaded: " + r.error;
    log::error(lastError_);
    return false;
  }
  // Settings are checked before the old scene goes, so a bad value refuses the whole file.
  try {
    if (onSettings) onSettings(world, r.settings);
  } catch (const FieldError& e) {
    world.discardStaged(r.roots);
    lastError_ = "scene '" + name + "' not loaded: " + file + ": at /settings: " + e.message;
    log::error(lastError_);
    return false;
  }
  lastError_.clear();
  world.destroySceneObjects();
  if (auto it = r.settings.find("fixedStep"); it != r.settings.end() && it->is_number())
    world.clock().fixedDeltaTime = std::max(1e-4f, it->get<float>());
  active_ = name;
  ++loadCount_;
  world.adoptStaged(r.roots);
  log::info("scene '{}' loaded", name);
  if (onLoaded) onLoaded(world, name);
  return true;
}

void SceneManager::endFrame(World& world) {
  if (pending_.empty()) return;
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
