#pragma once
// Scenes by name and by build index. Game code asks for a load; the load is applied at the end
// of the frame, so the code after the request still runs on the old scene. A scene that fails
// to load leaves the current one running.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace pitch {

struct SceneManagerConfig {
  std::string scenesDir;   // holds build.json and <name>.json; empty: the assets folder's scenes/
  std::string prefabsDir;  // empty: the assets folder's prefabs/
};

class SceneManager final : public System {
 public:
  explicit SceneManager(SceneManagerConfig config = {});

  // The game's requests, on the current world's scene manager.
  static void loadScene(std::string_view name);
  static void loadScene(int buildIndex);
  static void reloadScene();
  static std::string activeSceneName();
  static int activeSceneBuildIndex();
  static int sceneCountInBuildSettings();
  // Builds a prefab and wakes it at once, as a root or under `parent`; null when it fails.
  static GameObject* instantiatePrefab(std::string_view name, Transform* parent = nullptr);

  // Loads at once (runners and tests); false when the scene cannot be loaded.
  bool loadNow(World& world, std::string_view name);
  void request(std::string_view name);
  void request(int buildIndex);
  bool hasPendingLoad() const { return !pending_.empty(); }

  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;
  const std::string& activeName() const { return active_; }
  int loadCount() const { return loadCount_; }
  const std::string& lastError() const { return lastError_; }

  // Called with a freshly loaded scene's "settings" block before its objects wake.
  std::function<void(World&, const json&)> onSettings;
  // Called after a scene's objects woke.
  std::function<void(World&, const std::string&)> onLoaded;

  void endFrame(World& world) override;
  int order() const override { return 1000; }

 private:
  SceneManagerConfig config_;
  SceneLoader loader_;
  std::vector<std::string> buildList_;
  std::string active_;
  std::string pending_;
  std::string lastError_;
  int loadCount_ = 0;
};

}  // namespace pitch
