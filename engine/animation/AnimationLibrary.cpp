/*
 * Turns JSON text into shared clips and controllers and caches them by name. A request looks in
 * the cache first, then loadFile reads the file, parseClipFile or parseController builds the
 * content, and the result is stored, null included, so a failed name is neither searched for nor
 * logged again until clear() or add(). The small readers below signal a content error by throwing
 * ContentError, which the parse functions catch and turn into a log line. Each reader takes the
 * JSON pointer of its value as "where" and extends it for nested values, so the log line names the
 * exact place. Controllers resolve their clips while being parsed, so loading a controller also
 * fills the clip cache.
 */
#include "engine/animation/AnimationLibrary.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"

namespace pitch {

using json = nlohmann::json;

namespace {

// Thrown while reading one clip or controller; turned into its one log line.
struct ContentError {
  // JSON pointer to the faulty value; empty means the document itself, which is logged as "/".
  std::string where;
  std::string why;
};

// Being noreturn lets value-returning readers such as eventArg and paramType end in a call to it,
// and lets the code after a check rely on the check having passed.
[[noreturn]] void fail(const std::string& where, std::string why) { throw ContentError{where, std::move(why)}; }

std::string typeName(const json& j) { return j.type_name(); }

// The result refers into obj, so it is valid only as long as the parsed document lives.
const json& member(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

// Rejects misspelled fields, which would otherwise be ignored without a word. Call expectObject
// first: nlohmann's iterator throws its own exception when key() is asked of an array element or a
// plain value, and the ContentError handlers do not catch that.
void onlyKeys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (const char* k : allowed) known = known || it.key() == k;
    if (!known) fail(where + "/" + it.key(), "unknown field");
  }
}

void expectObject(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an object, found " + typeName(j));
}

void expectArray(const json& j, const std::string& where) {
  if (!j.is_array()) fail(where, "expected a list, found " + typeName(j));
}

float number(const json& j, const std::string& where) {
  if (!j.is_number()) fail(where, "expected a number, found " + typeName(j));
  float f = 0;
  if (!jsonFloat(j, f)) fail(where, jsonExcerpt(j) + " is out of range for a number");
  return f;
}

std::string text(const json& j, const std::string& where) {
  if (!j.is_string() || j.get<std::string>().empty()) fail(where, "expected a non-empty text");
  return j.get<std::string>();
}

Vec3 vec3(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3) fail(where, "expected [x, y, z]");
  float v[3];
  for (size_t i = 0; i < 3; ++i) v[i] = number(j[i], where + "/" + std::to_string(i));
  return {v[0], v[1], v[2]};
}

// The number of elements picks the form: four are a quaternion, scaled to unit length here, and
// three are Euler degrees. Whatever is neither fails with a message naming both forms.
Quat rotation(const json& j, const std::string& where) {
  if (j.is_array() && j.size() == 4) {
    float v[4];
    for (size_t i = 0; i < 4; ++i) v[i] = number(j[i], where + "/" + std::to_string(i));
    return Quat{v[0], v[1], v[2], v[3]}.normalized();
  }
  if (!j.is_array() || j.size() != 3) fail(where, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  return Quat::euler(vec3(j, where));
}

// Both ends are allowed: with length 1, the times 0 and 1 pass and 1.2 fails. The test is written
// as a negated range so that a value which compares false with everything is refused too.
float clipTime(const json& j, float length, const std::string& where) {
  const float t = number(j, where);
  if (!(t >= 0 && t <= length)) fail(where, "time " + jsonExcerpt(j) + " lies outside [0, length]");
  return t;
}

// JSON pointers escape '~' and '/' in keys; bone names may hold either.
std::string pointerKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Appends the keys of one bone, or of the root, in file order; sorting is left to normalizeClip. A
// key with only a rotation leaves the position lists alone and the other way round, so the two may
// differ in length.
void readKeys(const json& list, float length, const std::string& where, BoneTrack& track) {
  expectArray(list, where);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + "/" + std::to_string(i);
    const json& key = list[i];
    expectObject(key, at);
    onlyKeys(key, {"time", "rotation", "position"}, at);
    const float t = clipTime(member(key, "time", at), length, at + "/time");
    const bool hasRot = key.contains("rotation"), hasPos = key.contains("position");
    if (!hasRot && !hasPos) fail(at, "a key needs \"rotation\" or \"position\"");
    if (hasRot) {
      // Time and value are pushed as a pair because they are matched by index. If reading the
      // value throws after its time went in, the uneven track is dropped together with the whole
      // clip.
      track.rotationTimes.push_back(t);
      track.rotations.push_back(rotation(key["rotation"], at + "/rotation"));
    }
    if (hasPos) {
      track.positionTimes.push_back(t);
      track.positions.push_back(vec3(key["position"], at + "/position"));
    }
  }
}

// The type written in the file decides the type the handler gets: 3 arrives as an int, 3.0 as a
// float. Null gives an empty Value, the same as leaving "arg" out.
Value eventArg(const json& j, const std::string& where) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  // Must come before the is_number test, which is true for integers as well and would turn them
  // into floats. A whole number beyond the int range, such as 3000000000, is an error and is not
  // cut down.
  if (j.is_number_integer()) {
    long long i = 0;
    if (!jsonWholeNumber(j, INT_MIN, INT_MAX, i)) fail(where, jsonExcerpt(j) + " is out of range for a whole number");
    return static_cast<int>(i);
  }
  if (j.is_number()) return number(j, where);
  if (j.is_string()) return j.get<std::string>();
  fail(where, "an event argument is an int, a number, a bool or a text");
}

// Builds one clip or throws at the first error, so a half-read clip never gets out. The "where"
// prefix is empty for a file that is itself one clip and "/clips/<name>" inside a set, which makes
// the pointers right for both.
AnimationClip readClip(const json& j, const std::string& name, const std::string& where) {
  expectObject(j, where.empty() ? "/" : where);
  onlyKeys(j, {"length", "wrapMode", "events", "bones", "root"}, where);
  AnimationClip clip;
  clip.name = name;
  // The length has to be read and checked before events, bones and root, because clipTime measures
  // their times against it.
  clip.length = number(member(j, "length", where), where + "/length");
  if (!(clip.length > 0)) fail(where + "/length", "the length must be above 0");
  if (auto it = j.find("wrapMode"); it != j.end()) {
    if (!it->is_string() || !parseWrapMode(it->get<std::string>(), clip.wrapMode))
      fail(where + "/wrapMode", "expected \"once\", \"loop\" or \"clampForever\"");
  }
  if (auto it = j.find("events"); it != j.end()) {
    expectArray(*it, where + "/events");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string at = where + "/events/" + std::to_string(i);
      const json& e = (*it)[i];
      expectObject(e, at);
      onlyKeys(e, {"time", "handler", "arg"}, at);
      AnimationEvent ev;
      ev.time = clipTime(member(e, "time", at), clip.length, at + "/time");
      ev.handler = text(member(e, "handler", at), at + "/handler");
      if (auto a = e.find("arg"); a != e.end()) ev.arg = eventArg(*a, at + "/arg");
      clip.events.push_back(std::move(ev));
    }
  }
  if (auto it = j.find("bones"); it != j.end()) {
    expectObject(*it, where + "/bones");
    for (auto b = it->begin(); b != it->end(); ++b) {
      BoneTrack track;
      track.bone = b.key();
      readKeys(b.value(), clip.length, where + "/bones/" + pointerKey(b.key()), track);
      clip.bones.push_back(std::move(track));
    }
  }
  if (auto it = j.find("root"); it != j.end()) readKeys(*it, clip.length, where + "/root", clip.root);
  // Needed before the clip is shared: the keys and events are still in file order, and the arcs
  // between rotation keys have not been worked out.
  normalizeClip(clip);
  return clip;
}

// "keeper/idle" gives "idle"; a name without a slash comes back whole.
std::string lastPart(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Anything under the name counts, so that a FIFO or a folder there is read and named in the log
// rather than taken for a missing file.
bool isThere(const std::string& path) {
  // With an error code passed in, a failing lookup yields false and does not throw.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void logContentError(const std::string& file, const ContentError& e) {
  log::error("anim: {}: {}: {}", file, e.where.empty() ? "/" : e.where, e.why);
}

}  // namespace

// Checks a name before it becomes part of a path. Beyond the characters tested first, the name is
// split at each '/' and every part must be non-empty and neither "." nor "..", so "a/b" passes
// while "a//b" and "a/../b" do not. Dots inside a longer part, as in "run.fast", are fine.
bool isSafeAnimName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  if (name.find(':') != std::string_view::npos) return false;  // drive letters, URLs
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    // After the last part, end equals the size, so start becomes size + 1 and the loop ends.
    start = end + 1;
  }
  return true;
}

AnimationLibrary::AnimationLibrary(std::string folder)
    : folder_(folder.empty() ? Resources::assetPath("anim") : std::move(folder)) {}

// False means that nothing in the file can be used: the text does not parse, or the frame around a
// set is wrong. A faulty clip does not count as that; it is logged, mapped to null, and the result
// is still true.
bool AnimationLibrary::parseClipFile(std::string_view source, const std::string& file, const std::string& baseName,
                                     std::map<std::string, std::shared_ptr<const AnimationClip>>& out, bool* isSet) {
  if (isSet) *isSet = false;
  json doc;
  std::string error;
  if (!parseJsonText(source, doc, error)) {
    log::error("anim: {}: {}", file, error);
    return false;
  }
  // A top-level "clips" makes the file a set. Anything else, even a list or a number, goes on to
  // readClip, which reports what it found in place of an object.
  if (doc.is_object() && doc.contains("clips")) {
    if (isSet) *isSet = true;
    try {
      onlyKeys(doc, {"clips"}, "");
      expectObject(doc["clips"], "/clips");
    } catch (const ContentError& e) {
      logContentError(file, e);
      return false;
    }
    for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
      // The try sits inside the loop so that one faulty clip costs only itself and the rest of the
      // set still loads.
      try {
        // A slash is refused because findClip splits at the last one: a clip "a/b" in the set "s"
        // would be looked for as "b" in the file "s/a.json".
        if (!isSafeAnimName(it.key()) || it.key().find('/') != std::string::npos)
          fail("/clips/" + pointerKey(it.key()), "a clip name is one plain name");
        auto clip = std::make_shared<AnimationClip>(readClip(it.value(), it.key(), "/clips/" + pointerKey(it.key())));
        out[baseName + "/" + it.key()] = std::move(clip);
      } catch (const ContentError& e) {
        logContentError(file, e);
        out[baseName + "/" + it.key()] = nullptr;
      }
    }
    return true;
  }
  try {
    // The map key is the full lookup name, but the clip itself carries only the last part:
    // "keeper/idle" is stored under that key with the name "idle".
    out[baseName] = std::make_shared<AnimationClip>(readClip(doc, lastPart(baseName), ""));
  } catch (const ContentError& e) {
    logContentError(file, e);
    out[baseName] = nullptr;
  }
  return true;
}

// Reads a file at most once until clear() and moves its clips into clips_. The base name goes
// straight into a path, so it must have passed isSafeAnimName; findClip sees to that, and a set
// name cut from a checked name passes as well.
AnimationLibrary::FileKind AnimationLibrary::loadFile(const std::string& baseName) {
  if (auto it = files_.find(baseName); it != files_.end()) return it->second;
  // The reference stays valid because std::map does not move its entries. The entry starts as
  // Missing, so the early return for an absent file is remembered too.
  FileKind& kind = files_[baseName];
  kind = FileKind::Missing;
  const std::string path = folder_ + "/" + baseName + ".json";
  std::string source;
  if (!isThere(path)) return kind;
  if (!readTextFile(path, source)) {
    log::error("anim: {} cannot be read: {}", path, readErrorText(errno));
    kind = FileKind::Broken;
    return kind;
  }
  std::map<std::string, std::shared_ptr<const AnimationClip>> parsed;
  bool isSet = false;
  const bool usable = parseClipFile(source, path, baseName, parsed, &isSet);
  // Unusable is tested first because isSet may already be true when the frame of a set turns out
  // wrong. A file whose single clip is faulty still counts as Clip, with a null entry in clips_.
  kind = !usable ? FileKind::Broken : isSet ? FileKind::Set : FileKind::Clip;
  // emplace leaves an existing entry alone, unlike assignment, which would replace a clip put
  // there by add().
  for (auto& [name, clip] : parsed) clips_.emplace(name, std::move(clip));  // code-made clips win
  return kind;
}

// Tries the cache, then the file of that name, then the set file named by everything before the
// last slash. For "footballer/pass" without a file of its own, the set is "footballer", and
// loading it puts "footballer/pass" into clips_, where the last lookup finds it. With logMissing
// false the caller reports the missing name itself.
std::shared_ptr<const AnimationClip> AnimationLibrary::findClip(std::string_view name, bool logMissing) {
  // A null found here is an answer too: the name failed before. Clips added by code are also found
  // here, before the name is checked or a file is touched.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const std::string key(name);
  if (!isSafeAnimName(name)) {
    if (logMissing) log::error("anim: refused clip name \"{}\": clip names stay inside {}", key, folder_);
    clips_[key] = nullptr;
    return nullptr;
  }
  const FileKind own = loadFile(key);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;  // null: faulty, said already
  const size_t slash = key.rfind('/');
  const std::string set = slash == std::string::npos ? std::string() : key.substr(0, slash);
  const FileKind inSet = set.empty() ? FileKind::Missing : loadFile(set);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  // A broken file has already had its log line, so a second one saying that the clip is missing
  // would only mislead.
  if (logMissing && own != FileKind::Broken && inSet != FileKind::Broken) {
    if (own == FileKind::Set)
      log::error("anim: {}/{}.json is a set of clips; name one of them as \"{}/<clip>\"", folder_, key, key);
    else if (inSet == FileKind::Set)
      log::error("anim: {}/{}.json has no clip \"{}\"", folder_, set, key.substr(slash + 1));
    else
      log::error("anim: no clip \"{}\" under {}", key, folder_);
  }
  clips_[key] = nullptr;
  return nullptr;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view name) { return findClip(name, true); }

// The four outcomes share one exit, so a refused, missing, unreadable or faulty controller is
// cached as null and logged once. The path is composed up front but used only after the name has
// passed the check.
std::shared_ptr<const AnimatorController> AnimationLibrary::controller(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  const std::string key(name);
  std::shared_ptr<const AnimatorController> result;
  const std::string path = folder_ + "/controllers/" + key + ".json";
  std::string source;
  if (!isSafeAnimName(name)) {
    log::error("anim: refused controller name \"{}\": names stay inside {}/controllers", key, folder_);
  } else if (!isThere(path)) {
    log::error("anim: no controller \"{}\" ({})", key, path);
  } else if (!readTextFile(path, source)) {
    log::error("anim: controller \"{}\": {} cannot be read: {}", key, path, readErrorText(errno));
  } else {
    result = parseController(source, path, key);
  }
  controllers_[key] = result;
  return result;
}

namespace {
AnimatorParamType paramType(const json& j, const std::string& where) {
  const std::string t = text(j, where);
  if (t == "bool") return AnimatorParamType::Bool;
  if (t == "int") return AnimatorParamType::Int;
  if (t == "float") return AnimatorParamType::Float;
  if (t == "trigger") return AnimatorParamType::Trigger;
  fail(where, "expected \"bool\", \"int\", \"float\" or \"trigger\"");
}

// Turns the comparison into an operator that fits the parameter's type. The parameter is looked up
// in c, so c's parameters must be complete before any condition is read.
AnimatorCondition readCondition(const json& j, const AnimatorController& c, const std::string& where) {
  expectObject(j, where);
  onlyKeys(j, {"param", "equals", "notEquals", "greater", "less"}, where);
  AnimatorCondition cond;
  const std::string name = text(member(j, "param", where), where + "/param");
  cond.param = c.findParam(name);
  if (cond.param < 0) fail(where + "/param", "no parameter \"" + name + "\"");
  const AnimatorParamType type = c.params[static_cast<size_t>(cond.param)].type;
  // The order matters: 0 and 1 are the equality tests, 2 and 3 the ordered ones. The checks on
  // found and the final choice of operator rely on these positions.
  const char* ops[] = {"equals", "notEquals", "greater", "less"};
  int found = -1;
  for (int i = 0; i < 4; ++i)
    if (j.contains(ops[i])) {
      if (found >= 0) fail(where, "a condition has one comparison");
      found = i;
    }
  const bool boolish = type == AnimatorParamType::Bool || type == AnimatorParamType::Trigger;
  if (found < 0) {
    if (!boolish) fail(where, "an int or float condition needs \"equals\", \"notEquals\", \"greater\" or \"less\"");
    cond.op = ConditionOp::IsTrue;
    return cond;
  }
  const std::string at = where + "/" + ops[found];
  const json& v = j[ops[found]];
  if (type == AnimatorParamType::Trigger) fail(at, "a trigger condition has no comparison");
  if (type == AnimatorParamType::Bool) {
    if (found > 1 || !v.is_boolean()) fail(at, "a bool condition is \"equals\" or \"notEquals\" true or false");
    // Folds the comparison into a plain test for set or not set. For "notEquals": false, found is
    // 1, so false == false gives true and the operator is IsTrue; for "equals": false, false ==
    // true gives false and it is IsFalse.
    const bool want = v.get<bool>() == (found == 0);
    cond.op = want ? ConditionOp::IsTrue : ConditionOp::IsFalse;
    return cond;
  }
  if (type == AnimatorParamType::Float && found < 2) fail(at, "a float condition is \"greater\" or \"less\"");
  if (type == AnimatorParamType::Int && !v.is_number_integer()) fail(at, "expected a whole number");
  cond.threshold = number(v, at);
  cond.op = found == 0   ? ConditionOp::Equals
            : found == 1 ? ConditionOp::NotEquals
            : found == 2 ? ConditionOp::Greater
                         : ConditionOp::Less;
  return cond;
}
}  // namespace

// Builds the controller in dependency order, whatever the order in the file: parameters, then each
// layer's states, then its transitions, which refer to both by index. Unlike a clip set, it is all
// or nothing: any error drops the whole controller and returns null.
std::shared_ptr<const AnimatorController> AnimationLibrary::parseController(std::string_view source,
                                                                            const std::string& file,
                                                                            const std::string& name) {
  json doc;
  std::string error;
  if (!parseJsonText(source, doc, error)) {
    log::error("anim: {}: {}", file, error);
    return nullptr;
  }
  try {
    expectObject(doc, "/");
    onlyKeys(doc, {"parameters", "layers", "defaultState", "states", "transitions"}, "");
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (auto it = doc.find("parameters"); it != doc.end()) {
      expectArray(*it, "/parameters");
      for (size_t i = 0; i < it->size(); ++i) {
        const std::string at = "/parameters/" + std::to_string(i);
        const json& p = (*it)[i];
        expectObject(p, at);
        onlyKeys(p, {"name", "type", "default"}, at);
        AnimatorParam param;
        param.name = text(member(p, "name", at), at + "/name");
        // findParam returns the first match, so a second parameter of the same name could never be
        // reached.
        if (c->findParam(param.name) >= 0) fail(at + "/name", "parameter \"" + param.name + "\" is named twice");
        param.type = paramType(member(p, "type", at), at + "/type");
        if (auto d = p.find("default"); d != p.end()) {
          if (param.type == AnimatorParamType::Bool || param.type == AnimatorParamType::Trigger) {
            if (!d->is_boolean()) fail(at + "/default", "expected true or false");
            // Defaults of all types are kept as a float, with true as 1 and false as 0.
            param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
          } else {
            if (param.type == AnimatorParamType::Int && !d->is_number_integer())
              fail(at + "/default", "expected a whole number");
            param.defaultValue = number(*d, at + "/default");
          }
        }
        c->params.push_back(std::move(param));
      }
    }
    const bool flat = !doc.contains("layers");
    if (!flat && (doc.contains("states") || doc.contains("transitions") || doc.contains("defaultState")))
      fail("/states", "\"states\", \"transitions\" and \"defaultState\" go inside \"layers\" when there are layers");
    // For a file without "layers", the top-level fields are copied into a made-up layer object so
    // that the loop below handles both forms. Only fields that are present are copied, so a
    // missing "states" is still reported as missing.
    json flatLayer;
    if (flat) {
      flatLayer = json::object();
      for (const char* k : {"defaultState", "states", "transitions"})
        if (doc.contains(k)) flatLayer[k] = doc[k];
    }
    // One branch is a temporary, so the whole expression yields a new json value, and binding it
    // to a const reference keeps that value alive to the end of the block.
    const json& layers = flat ? json::array({flatLayer}) : doc["layers"];
    if (!flat) expectArray(layers, "/layers");
    if (layers.empty()) fail("/layers", "a controller needs at least one layer");
    for (size_t li = 0; li < layers.size(); ++li) {
      // Left empty for the flat form so that pointers match what the file really holds:
      // "/states/0" there, "/layers/0/states/0" with layers.
      const std::string lat = flat ? "" : "/layers/" + std::to_string(li);
      const json& lj = layers[li];
      expectObject(lj, lat.empty() ? "/" : lat);
      onlyKeys(lj, {"name", "defaultState", "states", "transitions"}, lat);
      AnimatorLayer layer;
      layer.name = lj.contains("name") ? text(lj["name"], lat + "/name") : "Layer " + std::to_string(li);
      const json& states = member(lj, "states", lat.empty() ? "/" : lat);
      expectArray(states, lat + "/states");
      if (states.empty()) fail(lat + "/states", "a layer needs at least one state");
      for (size_t si = 0; si < states.size(); ++si) {
        const std::string at = lat + "/states/" + std::to_string(si);
        const json& sj = states[si];
        expectObject(sj, at);
        onlyKeys(sj, {"name", "clip", "speed"}, at);
        AnimatorStateDef st;
        st.name = text(member(sj, "name", at), at + "/name");
        if (st.name == "any") fail(at + "/name", "\"any\" names every state in transitions");
        if (layer.findState(st.name) >= 0) fail(at + "/name", "state \"" + st.name + "\" is named twice");
        if (auto cl = sj.find("clip"); cl != sj.end()) {
          const std::string clipName = text(*cl, at + "/clip");
          // Asks for no log line about a missing name, since the fail below reports it with its
          // place in the controller. A state may have no "clip" at all, but one that names an
          // unusable clip fails the controller.
          st.clip = findClip(clipName, false);
          if (!st.clip) fail(at + "/clip", "no usable clip \"" + clipName + "\" under " + folder_);
        }
        if (auto sp = sj.find("speed"); sp != sj.end()) st.speed = number(*sp, at + "/speed");
        layer.states.push_back(std::move(st));
      }
      if (auto d = lj.find("defaultState"); d != lj.end()) {
        const std::string s = text(*d, lat + "/defaultState");
        layer.defaultState = layer.findState(s);
        if (layer.defaultState < 0) fail(lat + "/defaultState", "no state \"" + s + "\"");
      }
      if (auto tr = lj.find("transitions"); tr != lj.end()) {
        expectArray(*tr, lat + "/transitions");
        for (size_t ti = 0; ti < tr->size(); ++ti) {
          const std::string at = lat + "/transitions/" + std::to_string(ti);
          const json& tj = (*tr)[ti];
          expectObject(tj, at);
          onlyKeys(tj, {"from", "to", "conditions", "exitTime", "duration", "offset"}, at);
          AnimatorTransition t;
          const std::string from = text(member(tj, "from", at), at + "/from");
          // "any" leaves t.from at its initial value instead of a state index; this is why no
          // state may take that name.
          if (from != "any") {
            t.from = layer.findState(from);
            if (t.from < 0) fail(at + "/from", "no state \"" + from + "\"");
          }
          const std::string to = text(member(tj, "to", at), at + "/to");
          t.to = layer.findState(to);
          if (t.to < 0) fail(at + "/to", "no state \"" + to + "\"");
          if (auto cs = tj.find("conditions"); cs != tj.end()) {
            expectArray(*cs, at + "/conditions");
            for (size_t ci = 0; ci < cs->size(); ++ci)
              t.conditions.push_back(readCondition((*cs)[ci], *c, at + "/conditions/" + std::to_string(ci)));
          }
          if (auto e = tj.find("exitTime"); e != tj.end()) {
            t.exitTime = number(*e, at + "/exitTime");
            if (t.exitTime < 0) fail(at + "/exitTime", "an exit time is 0 or more");
          }
          if (auto d = tj.find("duration"); d != tj.end()) {
            t.duration = number(*d, at + "/duration");
            if (t.duration < 0) fail(at + "/duration", "a duration is 0 or more");
          }
          if (auto o = tj.find("offset"); o != tj.end()) t.offset = number(*o, at + "/offset");
          // An exit time given in the file is 0 or more by now, so a negative one can only be the
          // initial value, meaning that none was given. An exit time of 0 without conditions is
          // accepted.
          if (t.conditions.empty() && t.exitTime < 0)
            fail(at, "a transition needs conditions or an exit time, or it would fire every frame");
          layer.transitions.push_back(std::move(t));
        }
      }
      c->layers.push_back(std::move(layer));
    }
    return c;
  } catch (const ContentError& e) {
    logContentError(file, e);
    return nullptr;
  }
}

// Replaces whatever the name held, a remembered failure included; figures that already hold the
// old clip keep it through their shared pointer. The clip is normalized here because it did not
// come through readClip.
void AnimationLibrary::add(std::string name, AnimationClip clip) {
  if (clip.name.empty()) clip.name = lastPart(name);
  normalizeClip(clip);
  clips_[std::move(name)] = std::make_shared<const AnimationClip>(std::move(clip));
}

void AnimationLibrary::add(std::string name, AnimatorController controller) {
  // The full name is used here, slashes included, where a clip would take only the last part. The
  // controller is stored as given, without the checks of parseController.
  if (controller.name.empty()) controller.name = name;
  controllers_[std::move(name)] = std::make_shared<const AnimatorController>(std::move(controller));
}

// The three maps have to go together: with files_ left filled, loadFile would answer from memory
// without putting the clips back, and their names would count as missing. Content added by code is
// forgotten too and does not come back by itself, while clips and controllers still held elsewhere
// live on.
void AnimationLibrary::clear() {
  clips_.clear();
  controllers_.clear();
  files_.clear();
}

// Gives the index that transitions and defaultState store, or -1 when there is no such state. The
// indices are positions in the list, so reordering or removing states afterwards would make them
// point elsewhere.
int AnimatorLayer::findState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Returns the position in params, or -1; conditions store this index, so the order of params must
// not change once conditions have been read.
int AnimatorController::findParam(std::string_view paramName) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == paramName) return static_cast<int>(i);
  return -1;
}

}  // namespace pitch
