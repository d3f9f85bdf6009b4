#pragma once
// Builds object trees from scene and prefab files.
//
// A scene file is JSON (comments allowed):
//   { "settings": { "fixedStep": 0.02, ... },
//     "objects": [ <object>, ... ] }
// An object:
//   { "name": "Ball", "tag": "Ball", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w], "scale": [x, y, z],
//     "components": [ { "type": "Ball", "enabled": true, "<field>": <value>, ... } ],
//       (a field named like an entry key goes in "fields": { "type": 2 })
//     "children": [ <object>, ... ] }
// or an instance of a prefab from assets/prefabs/<name>.json (a file holding one object):
//   { "prefab": "Player", "name": "Player 3", "position": [...],
//     "components": [ { "type": "Player", "speed": 4 } ],      merged into the prefab root's own
//     "overrides": { "Bip001/Bip001 Head": { "active": false, "components": [...] } },
//     "children": [ ... ] }                                      added after the prefab's children
// References: "@Root/Child" names an object by its path from a root of the scene, "@./Child" a
// path from the root of the prefab instance being built ("@." is that root itself), and a
// ":Type" suffix picks a component on it ("@Ball:Ball"). They are resolved after every object
// of the file exists, so they may point forward.
//
// Nothing is half-loaded: the whole file is built into staged objects and handed over only when
// every type, field and reference checked out; otherwise the staged objects are discarded and
// the error names the file, the place in it and the reason (for a place inside a prefab: the
// prefab's file and the place there, inside the instance's place). Text is read within the
// limits of parseJsonText (JsonText.h), numbers must fit their fields, and one load builds at
// most 100,000 objects nested at most 64 deep, however prefabs multiply.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace pitch {

struct LoadResult {
  std::vector<GameObject*> roots;  // staged; adopt or discard them
  json settings;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

class SceneLoader {
 public:
  // Folder that prefab names are looked up in.
  explicit SceneLoader(std::string prefabDir);

  // Builds every object of a scene document. `file` names the source in errors.
  LoadResult buildScene(World& world, const std::string& text, const std::string& file);
  // Builds one object tree from a prefab file (for instantiating at run time).
  LoadResult buildPrefab(World& world, const std::string& prefabName, Transform* parent);

 private:
  std::string prefabDir_;
};

// A scene or prefab name that cannot reach outside its folder: letters, digits, " ._-" only,
// and not starting with a dot.
bool isSafeContentName(const std::string& name);

}  // namespace pitch
