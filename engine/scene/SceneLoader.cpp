/*
 * Turns scene JSON, or the name of a prefab, into staged objects in a World. Both entry points
 * make one Builder per load, which walks the entries depth first, creates objects and components,
 * and expands prefab files in place. References between objects are only queued during that walk
 * and are resolved after the last object exists, so resolve must come after every build call.
 * Errors travel as exceptions up to the entry point, which turns them into text in the result,
 * discards the staged objects and returns no roots.
 */
#include "engine/scene/SceneLoader.h"

#include <map>
#include <memory>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"

namespace pitch {

namespace {

// A prefab may hold instances of other prefabs, so a few lines of content can ask for an
// exponential number of objects; far more than any scene needs is refused instead of built.
constexpr size_t kMaxObjectsPerLoad = 100'000;
// Depth 0 is a root and each "children" step adds one, while the root of a prefab keeps the depth
// of its instance. A prefab that holds itself must do so through children, so every round adds at
// least one and the recursion ends once depth passes 64.
constexpr int kMaxObjectDepth = 64;

// Not derived from std::exception, so the entry points catch it separately, and the std::exception
// handler in readField does not match it.
struct LoadError {
  std::string where;  // JSON pointer into the file
  std::string message;
};

// A reference seen while objects are still being built; its target may come later in the file, so
// only the request and its context are kept.
struct PendingRef {
  RefRequest request;
  // Null for a reference met outside any prefab instance, which makes a "./" path an error.
  GameObject* prefabRoot;  // base of "@./" paths
  std::string where;       // already in terms of the top file, prefab files named
};

// Held in prefabs_ for the whole load. The shared file name is also handed to the objects built
// from it as their sourceFile, so it can outlive the Builder.
struct PrefabFile {
  json doc;
  std::shared_ptr<const std::string> file;
};

// A prefab being built: errors inside it name its file and the place in it, then the place of
// the instance in the file that holds it.
struct PrefabFrame {
  std::string instanceWhere;
  // Borrowed from the PrefabFile in prefabs_, which stays put for as long as the Builder lives.
  const std::string* file;

  // With instanceWhere "/objects/2", file "p/A.json" and where "/children/0" this gives
  // "/objects/2 (prefab p/A.json at /children/0)". An empty where is the prefab's own root and is
  // shown as "/".
  std::string around(const std::string& where) const {
    return instanceWhere + " (prefab " + *file + " at " + (where.empty() ? "/" : where) + ")";
  }
};

// Holds the state of one load: the queued references, the parsed prefabs, the object count and the
// stack of prefabs being expanded. It is handed to the field readers as their LoadContext, so they
// can queue references and name the place they are reading.
class Builder final : public LoadContext {
 public:
  Builder(World& world, const std::string& prefabDir, const std::string& file)
      : world_(world), prefabDir_(prefabDir), file_(std::make_shared<const std::string>(file)) {}

  // The prefab root and the place are captured now, because both will have changed by the time
  // resolve runs. where_ is the field that readField is on.
  void deferRef(RefRequest request) override { refs_.push_back({std::move(request), prefabRoot_, inTopFile(where_)}); }

  std::string place() const override { return *file_ + " at " + inTopFile(where_); }

  // Entries with a "prefab" key become instances and the rest plain objects. A null parent makes a
  // root.
  GameObject* build(const json& entry, Transform* parent, const std::string& where, int depth) {
    if (!entry.is_object()) throw LoadError{where, "expected an object entry, found " + std::string(entry.type_name())};
    if (depth > kMaxObjectDepth) throw LoadError{where, "objects nested too deeply (a prefab that contains itself?)"};
    if (entry.contains("prefab")) return buildInstance(entry, parent, where, depth);
    return buildPlain(entry, parent, where, depth, nullptr);
  }

  // Splits "@./Arm/Hand:Type" into the path "./Arm/Hand" and the type name "Type", finds the
  // object, lets the request pick the target on it and stores that target's id in the slot. The
  // slots must therefore stay valid from deferRef until here. The first reference that fails ends
  // the load.
  void resolve(const std::vector<GameObject*>& fileRoots) {
    for (PendingRef& p : refs_) {
      std::string path = p.request.path.substr(1);  // drop '@'
      std::string typeName;
      // The last colon separates the type, so an object name holding a colon can be referenced
      // only if a type follows it.
      const size_t colon = path.rfind(':');
      if (colon != std::string::npos) {
        typeName = path.substr(colon + 1);
        path.resize(colon);
      }
      GameObject* go = nullptr;
      // rfind with position 0 tests for a prefix: "." and "./" mean the prefab root itself,
      // "./Arm" something below it.
      if (path == "." || path.rfind("./", 0) == 0) {
        if (!p.prefabRoot) throw LoadError{p.where, "'" + p.request.path + "': \"@./\" paths work only inside prefabs"};
        const std::string rest = path.size() > 2 ? path.substr(2) : std::string{};
        Transform* t = p.prefabRoot->transform()->find(rest);
        go = t ? t->gameObject() : nullptr;
      } else {
        go = findAbsolute(path, fileRoots);
      }
      if (!go) throw LoadError{p.where, "unresolved reference '" + p.request.path + "': no such object"};
      // Checked before pick, so a misspelt type is reported as unknown and not as a component
      // missing from the object.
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
  // "A/B/C" looks for a root named "A" and then for "B/C" below it. The roots of this load go
  // first, so they win over objects of the same name already in the world. Where several roots
  // share the name, the search moves on until one of them has the rest of the path.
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

  // Makes a misspelt key an error at its own place, where it would otherwise be ignored silently.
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

  // Writes only the keys that are present. Instances and overrides rely on this: whatever they
  // leave out keeps the value the prefab gave it.
  void applyHeader(GameObject* go, const json& entry, const std::string& where) {
    if (auto it = entry.find("name"); it != entry.end()) go->name = read<std::string>(*it, where + "/name");
    if (auto it = entry.find("tag"); it != entry.end()) go->tag = read<std::string>(*it, where + "/tag");
    if (auto it = entry.find("layer"); it != entry.end()) {
      go->setLayer(read<int>(*it, where + "/layer"));
      if (go->layer() < 0 || go->layer() > 31) throw LoadError{where + "/layer", "layer must be 0 to 31"};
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
    // An object already has its Transform, so an entry of this type sets fields on that one and
    // never adds a second.
    if (type == &typeOf<Transform>()) {
      comp = go->transform();
    } else {
      // Without merging, two entries of one type give two components. With it, the entry changes
      // the existing component of exactly that type, the last one if there are several, and adds
      // one only if there is none.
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
    // Must be set before the read, since deferRef and place use it when the reader calls back.
    where_ = fieldWhere;
    try {
      f->read(comp, value, *this);
    } catch (const FieldError& e) {
      throw LoadError{fieldWhere, e.message};
    } catch (const std::exception& e) {
      // A reader of a module's own field kind that let a library error through.
      throw LoadError{fieldWhere, std::string("cannot be read: ") + e.what()};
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

  // When reuse is given it is the root buildInstance has already made, and parent is not used.
  // Creating a second object here would count the prefab root twice.
  GameObject* buildPlain(const json& entry, Transform* parent, const std::string& where, int depth, GameObject* reuse) {
    checkKeys(entry, where,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    GameObject* go = reuse ? reuse : newObject("GameObject", parent, where);
    applyHeader(go, entry, where);
    applyComponents(go, entry, where, false);
    buildChildren(go, entry, where, depth);
    return go;
  }

  // Builds the prefab's content first, then lays the instance's header, components, overrides and
  // extra children over it, so the instance's values win.
  GameObject* buildInstance(const json& entry, Transform* parent, const std::string& where, int depth) {
    checkKeys(entry, where,
              {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "overrides",
               "children"});
    const std::string name = read<std::string>(entry["prefab"], where + "/prefab");
    if (!isSafeContentName(name)) throw LoadError{where + "/prefab", "bad prefab name '" + name + "'"};
    // The reference survives nested instances that load more prefabs, because inserting into a
    // std::map does not move its elements.
    const PrefabFile& p = prefab(name, where + "/prefab");
    GameObject* savedRoot = prefabRoot_;
    std::shared_ptr<const std::string> savedFile = currentFile_;
    // Made before the frame is pushed, so going over the object limit here is reported at the
    // instance and not inside the prefab.
    GameObject* go = newObject(name, parent, where);
    go->sourceFile = p.file;
    prefabRoot_ = go;
    currentFile_ = p.file;
    frames_.push_back({where, p.file.get()});
    // A copy, because nested instances push onto frames_ and may reallocate it.
    const PrefabFrame frame = frames_.back();
    try {
      // Errors inside the prefab name the prefab file; those of the instance name the scene.
      if (p.doc.is_object() && p.doc.contains("prefab"))
        throw LoadError{"/prefab", "a prefab file holds a plain object, not another instance"};
      buildPlain(p.doc, parent, "", depth, go);
    } catch (LoadError& e) {
      // Each instance on the way out adds its own file, so nested prefabs read inside out.
      e.where = frame.around(e.where);
      frames_.pop_back();
      throw;
    }
    frames_.pop_back();
    // The file goes back now, but prefabRoot_ only at the end: objects the instance adds belong to
    // the file that holds it, while "@./" paths in its components, overrides and children still
    // start at this instance's root.
    currentFile_ = savedFile;
    applyHeader(go, entry, where);
    applyComponents(go, entry, where, true);
    // Runs before the instance's own children are added, so these paths reach the prefab's objects
    // and whatever earlier overrides put under them, but not those children.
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

  // A place inside the prefab being built, as the top file's error reads it.
  std::string inTopFile(std::string where) const {
    // Goes from the innermost prefab outwards, wrapping the place once per level: "/children/1" in
    // B inside A becomes "/objects/0 (prefab A at /children/2 (prefab B at /children/1))".
    for (auto f = frames_.rbegin(); f != frames_.rend(); ++f) where = f->around(where);
    return where;
  }

  // Counts every object of the load, prefab roots included. Number 100,000 is still built and the
  // next one is refused.
  GameObject* newObject(const std::string& name, Transform* parent, const std::string& where) {
    if (++objectCount_ > kMaxObjectsPerLoad)
      throw LoadError{where, "more than " + std::to_string(kMaxObjectsPerLoad) +
                                 " objects in one load (prefabs that multiply each other?)"};
    GameObject* go = world_.createStaged(name, parent);
    go->sourceFile = frames_.empty() ? file_ : currentFile_;
    return go;
  }

  // Each prefab file is read and parsed once per load, however many instances it has.
  const PrefabFile& prefab(const std::string& name, const std::string& where) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    const std::string file = prefabDir_ + "/" + name + ".json";
    std::string text;
    if (!readTextFile(file, text)) {
      // Copied at once, because the string work below may change errno.
      const int err = errno;
      throw LoadError{where, err == ENOENT ? "prefab '" + name + "' not found (" + file + ")"
                                           : "prefab file " + file + " cannot be read: " + readErrorText(err)};
    }
    PrefabFile p;
    std::string error;
    if (!parseJsonText(text, p.doc, error)) throw LoadError{where, "prefab file " + file + ": " + error};
    p.file = std::make_shared<const std::string>(file);
    return prefabs_.emplace(name, std::move(p)).first->second;
  }

  World& world_;
  // A reference to the loader's own string, so the loader must outlive the Builder.
  const std::string& prefabDir_;
  std::shared_ptr<const std::string> file_;
  // Null outside prefabs, where newObject uses file_ instead.
  std::shared_ptr<const std::string> currentFile_;
  std::vector<PendingRef> refs_;
  std::vector<PrefabFrame> frames_;
  std::map<std::string, PrefabFile> prefabs_;
  GameObject* prefabRoot_ = nullptr;
  std::string where_;
  size_t objectCount_ = 0;
};

}  // namespace

SceneLoader::SceneLoader(std::string prefabDir) : prefabDir_(std::move(prefabDir)) {}

// Here file only labels errors and the objects' sourceFile; the content comes from text. Both
// top-level keys are optional, so "{}" loads as a scene without roots.
LoadResult SceneLoader::buildScene(World& world, const std::string& text, const std::string& file) {
  LoadResult result;
  json doc;
  std::string error;
  if (!parseJsonText(text, doc, error)) {
    result.error = file + ": " + error + " (not valid JSON)";
    return result;
  }
  Builder b(world, prefabDir_, file);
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
      // Roots keep the order of the file, which decides which of two roots with the same name a
      // reference finds first.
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

// Wraps the name in a one-key entry and builds that as an instance, so the name check, limits and
// reference rules are those of a prefab inside a scene. Absolute paths try this root first, even
// when it hangs under a parent.
LoadResult SceneLoader::buildPrefab(World& world, const std::string& prefabName, Transform* parent) {
  LoadResult result;
  Builder b(world, prefabDir_, "prefab '" + prefabName + "'");
  try {
    // The nested braces make a JSON object with one key, as the inner pair starts with a string.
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

// The name becomes part of a file path, so slashes, a leading dot and ".." are refused: "Car.v2"
// passes, "a/b", ".a" and "a..b" do not.
bool isSafeContentName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.size() > 128) return false;
  for (char c : name) {
    // Plain ranges keep the result independent of the locale and refuse every byte of a non-ASCII
    // UTF-8 character.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return name.find("..") == std::string::npos;
}

}  // namespace pitch
