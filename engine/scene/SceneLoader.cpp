#include "engine/scene/SceneLoader.h"

#include "engine/core/Files.h"

namespace pitch {

namespace {

struct LoadError {
  std::string where;  // JSON pointer into the file
  std::string message;
};

struct PendingRef {
  RefRequest request;
  GameObject* prefabRoot;  // base of "@./" paths
  std::string where;
};

// Positions in nlohmann's parse errors are byte offsets; people read lines and columns.
std::string lineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

class Builder final : public LoadContext {
 public:
  Builder(World& world, const std::string& prefabDir) : world_(world), prefabDir_(prefabDir) {}

  void deferRef(RefRequest request) override { refs_.push_back({std::move(request), prefabRoot_, where_}); }

  GameObject* build(const json& entry, Transform* parent, const std::string& where, int depth) {
    if (!entry.is_object()) throw LoadError{where, "expected an object entry, found " + std::string(entry.type_name())};
    if (depth > 64) throw LoadError{where, "objects nested too deeply (a prefab that contains itself?)"};
    if (entry.contains("prefab")) return buildInstance(entry, parent, where, depth);
    return buildPlain(entry, parent, where, depth, nullptr);
  }

  void resolve(const std::vector<GameObject*>& fileRoots) {
    for (PendingRef& p : refs_) {
      std::string path = p.request.path.substr(1);  // drop '@'
      std::string typeName;
      const size_t colon = path.rfind(':');
      if (colon != std::string::npos) {
        typeName = path.substr(colon + 1);
        path.resize(colon);
      }
      GameObject* go = nullptr;
      if (path == "." || path.rfind("./", 0) == 0) {
        if (!p.prefabRoot) throw LoadError{p.where, "'" + p.request.path + "': \"@./\" paths work only inside prefabs"};
        const std::string rest = path.size() > 2 ? path.substr(2) : std::string{};
        Transform* t = p.prefabRoot->transform()->find(rest);
        go = t ? t->gameObject() : nullptr;
      } else {
        go = findAbsolute(path, fileRoots);
      }
      if (!go) throw LoadError{p.where, "unresolved reference '" + p.request.path + "': no such object"};
      if (!typeName.empty() && !registry().find(typeName))
        throw LoadError{p.where, "unresolved reference '" + p.request.path + "': unknown type '" + typeName + "'"};
      Object* target = p.request.pick(go, typeName);
      if (!target)
        throw LoadError{p.where, "unresolved reference '" + p.request.path +
                                     "': the object has no component of the wanted type" +
                                     (typeName.empty() ? std::string{} : " '" + typeName + "'")};
      *p.request.slot = target->id();
    }
  }

 private:
  GameObject* findAbsolute(const std::string& path, const std::vector<GameObject*>& fileRoots) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string{} : path.substr(slash + 1);
    auto tryRoot = [&](GameObject* r) -> GameObject* {
      if (r->name != first) return nullptr;
      Transform* t = r->transform()->find(rest);
      return t ? t->gameObject() : nullptr;
    };
    for (GameObject* r : fileRoots)
      if (GameObject* g = tryRoot(r)) return g;
    for (GameObject* r : world_.roots())
      if (GameObject* g = tryRoot(r)) return g;
    return nullptr;
  }

  static void checkKeys(const json& entry, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) throw LoadError{where + "/" + it.key(), "unknown key '" + it.key() + "'"};
    }
  }

  template <class T>
  static T read(const json& v, const std::string& where) {
    T out{};
    try {
      readJson(out, v);
    } catch (const FieldError& e) {
      throw LoadError{where, e.message};
    }
    return out;
  }

  void applyHeader(GameObject* go, const json& entry, const std::string& where) {
    if (auto it = entry.find("name"); it != entry.end()) go->name = read<std::string>(*it, where + "/name");
    if (auto it = entry.find("tag"); it != entry.end()) go->tag = read<std::string>(*it, where + "/tag");
    if (auto it = entry.find("layer"); it != entry.end()) {
      go->layer = read<int>(*it, where + "/layer");
      if (go->layer < 0 || go->layer > 31) throw LoadError{where + "/layer", "layer must be 0 to 31"};
    }
    if (auto it = entry.find("active"); it != entry.end()) go->setActive(read<bool>(*it, where + "/active"));
    Transform* t = go->transform();
    if (auto it = entry.find("position"); it != entry.end()) t->setLocalPosition(read<Vec3>(*it, where + "/position"));
    if (auto it = entry.find("rotation"); it != entry.end()) t->setLocalRotation(read<Quat>(*it, where + "/rotation"));
    if (auto it = entry.find("scale"); it != entry.end()) t->setLocalScale(read<Vec3>(*it, where + "/scale"));
  }

  // Sets the listed fields on a component; on instances the component may already exist.
  void applyComponent(GameObject* go, const json& c, const std::string& where, bool mergeIntoExisting) {
    if (!c.is_object()) throw LoadError{where, "expected a component entry"};
    auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) throw LoadError{where, "component entry without a \"type\""};
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = registry().find(typeName);
    if (!type) throw LoadError{where + "/type", "unknown component type '" + typeName + "'"};
    Component* comp = nullptr;
    if (type == &typeOf<Transform>()) {
      comp = go->transform();
    } else {
      if (mergeIntoExisting)
        for (const auto& existing : go->components())
          if (&existing->type() == type) comp = existing.get();
      if (!comp) comp = go->addComponent(*type);
      if (!comp) throw LoadError{where + "/type", "type '" + typeName + "' cannot be created from a file"};
    }
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      const std::string fieldWhere = where + "/" + key;
      if (key == "enabled") {
        comp->setEnabled(read<bool>(it.value(), fieldWhere));
        continue;
      }
      if (key == "fields") {
        // Fields whose names are taken by the entry itself ("type", "enabled", "fields").
        if (!it->is_object()) throw LoadError{fieldWhere, "expected an object of fields"};
        for (auto f = it->begin(); f != it->end(); ++f)
          readField(comp, *type, f.key(), f.value(), fieldWhere + "/" + f.key());
        continue;
      }
      readField(comp, *type, key, it.value(), fieldWhere);
    }
  }

  void readField(Component* comp, const TypeInfo& type, const std::string& key, const json& value,
                 const std::string& fieldWhere) {
    const FieldInfo* f = type.findField(key);
    if (!f) throw LoadError{fieldWhere, "unknown field '" + key + "' on " + type.name};
    where_ = fieldWhere;
    try {
      f->read(comp, value, *this);
    } catch (const FieldError& e) {
      throw LoadError{fieldWhere, e.message};
    }
  }

  void applyComponents(GameObject* go, const json& entry, const std::string& where, bool merge) {
    auto it = entry.find("components");
    if (it == entry.end()) return;
    if (!it->is_array()) throw LoadError{where + "/components", "expected a list of components"};
    for (size_t i = 0; i < it->size(); ++i)
      applyComponent(go, (*it)[i], where + "/components/" + std::to_string(i), merge);
  }

  void buildChildren(GameObject* go, const json& entry, const std::string& where, int depth) {
    auto it = entry.find("children");
    if (it == entry.end()) return;
    if (!it->is_array()) throw LoadError{where + "/children", "expected a list of objects"};
    for (size_t i = 0; i < it->size(); ++i)
      build((*it)[i], go->transform(), where + "/children/" + std::to_string(i), depth + 1);
  }

  GameObject* buildPlain(const json& entry, Transform* parent, const std::string& where, int depth, GameObject* reuse) {
    checkKeys(entry, where,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    GameObject* go = reuse ? reuse : world_.createStaged("GameObject", parent);
    applyHeader(go, entry, where);
    applyComponents(go, entry, where, false);
    buildChildren(go, entry, where, depth);
    return go;
  }

  GameObject* buildInstance(const json& entry, Transform* parent, const std::string& where, int depth) {
    checkKeys(entry, where,
              {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "overrides",
               "children"});
    const std::string name = read<std::string>(entry["prefab"], where + "/prefab");
    if (!isSafeContentName(name)) throw LoadError{where + "/prefab", "bad prefab name '" + name + "'"};
    const std::string file = prefabDir_ + "/" + name + ".json";
    std::string text;
    if (!readTextFile(file, text)) throw LoadError{where + "/prefab", "prefab '" + name + "' not found (" + file + ")"};
    json doc;
    try {
      doc = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
      throw LoadError{where + "/prefab", "prefab file " + file + ": " + lineAndColumn(text, e.byte) + ": " + e.what()};
    }
    GameObject* savedRoot = prefabRoot_;
    GameObject* go = world_.createStaged(name, parent);
    prefabRoot_ = go;
    try {
      // Errors inside the prefab name the prefab file; those of the instance name the scene.
      if (doc.contains("prefab"))
        throw LoadError{"/prefab", "a prefab file holds a plain object, not another instance"};
      buildPlain(doc, parent, "", depth, go);
    } catch (LoadError& e) {
      e.where = where + " (prefab " + file + " at " + (e.where.empty() ? "/" : e.where) + ")";
      throw;
    }
    applyHeader(go, entry, where);
    applyComponents(go, entry, where, true);
    if (auto it = entry.find("overrides"); it != entry.end()) {
      if (!it->is_object()) throw LoadError{where + "/overrides", "expected an object of paths"};
      for (auto o = it->begin(); o != it->end(); ++o) {
        const std::string ow = where + "/overrides/" + o.key();
        Transform* t = go->transform()->find(o.key());
        if (!t) throw LoadError{ow, "the prefab has no object at '" + o.key() + "'"};
        if (!o.value().is_object()) throw LoadError{ow, "expected an object entry"};
        checkKeys(o.value(), ow,
                  {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
        applyHeader(t->gameObject(), o.value(), ow);
        applyComponents(t->gameObject(), o.value(), ow, true);
        buildChildren(t->gameObject(), o.value(), ow, depth);
      }
    }
    buildChildren(go, entry, where, depth);
    prefabRoot_ = savedRoot;
    return go;
  }

  World& world_;
  const std::string& prefabDir_;
  std::vector<PendingRef> refs_;
  GameObject* prefabRoot_ = nullptr;
  std::string where_;
};

}  // namespace

SceneLoader::SceneLoader(std::string prefabDir) : prefabDir_(std::move(prefabDir)) {}

LoadResult SceneLoader::buildScene(World& world, const std::string& text, const std::string& file) {
  LoadResult result;
  json doc;
  try {
    doc = json::parse(text, nullptr, true, true);
  } catch (const json::parse_error& e) {
    result.error = file + ": " + lineAndColumn(text, e.byte) + ": not valid JSON (" + e.what() + ")";
    return result;
  }
  Builder b(world, prefabDir_);
  try {
    if (!doc.is_object()) throw LoadError{"/", "a scene file holds an object with \"settings\" and \"objects\""};
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "settings" && it.key() != "objects")
        throw LoadError{"/" + it.key(), "unknown key '" + it.key() + "'"};
    if (auto s = doc.find("settings"); s != doc.end()) {
      if (!s->is_object()) throw LoadError{"/settings", "expected an object"};
      result.settings = *s;
    }
    auto objs = doc.find("objects");
    if (objs != doc.end()) {
      if (!objs->is_array()) throw LoadError{"/objects", "expected a list of objects"};
      for (size_t i = 0; i < objs->size(); ++i)
        result.roots.push_back(b.build((*objs)[i], nullptr, "/objects/" + std::to_string(i), 0));
    }
    b.resolve(result.roots);
  } catch (const LoadError& e) {
    result.error = file + ": at " + e.where + ": " + e.message;
  } catch (const std::exception& e) {
    result.error = file + ": " + e.what();
  }
  if (!result.ok()) {
    // Objects of a failed build never woke; the staged roots own everything built so far,
    // including a root whose own entry failed part-way.
    world.discardUnadoptedStaged();
    result.roots.clear();
  }
  return result;
}

LoadResult SceneLoader::buildPrefab(World& world, const std::string& prefabName, Transform* parent) {
  LoadResult result;
  Builder b(world, prefabDir_);
  try {
    json entry = {{"prefab", prefabName}};
    GameObject* root = b.build(entry, parent, "/", 0);
    result.roots.push_back(root);
    b.resolve(result.roots);
  } catch (const LoadError& e) {
    result.error = "prefab '" + prefabName + "': at " + e.where + ": " + e.message;
  } catch (const std::exception& e) {
    result.error = "prefab '" + prefabName + "': " + e.what();
  }
  if (!result.ok()) {
    world.discardUnadoptedStaged();
    result.roots.clear();
  }
  return result;
}

bool isSafeContentName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.size() > 128) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return name.find("..") == std::string::npos;
}

}  // namespace pitch
