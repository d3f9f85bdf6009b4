/*
 * Turns a handler call written in content into a live one. Reading splits the JSON into target,
 * handler and argument and throws FieldError on a malformed one; the target itself is handed to
 * the load context as a deferred reference. Invoking looks the target up, chooses the argument and
 * dispatches to a whole object or a single component. A target that is gone makes the call a
 * silent no-op, while a missing handler is logged.
 */
#include "engine/ui/Binding.h"

#include <climits>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace pitch::ui {

namespace {
// Chooses what a deferred path refers to: "@InGame" has no type name and gives the object,
// "@Menu:buttonmanager1" gives that component of it.
Object* pickTarget(GameObject* go, std::string_view typeName) {
  if (typeName.empty()) return go;
  return go->getComponent(typeName);
}

bool hasHandler(const GameObject* go, std::string_view handler) {
  for (const auto& c : go->components())
    if (c->type().findHandler(handler)) return true;
  return false;
}

// Each missing handler is named once a run.
struct Warned {
  std::unordered_set<std::string> keys;
};

void warnMissing(const Binding& b, const std::string& where) {
  const std::string key = where + "." + b.handler;
  // insert returns false for a key already present. The key is place plus handler, so two bindings
  // that miss the same handler on the same target share one warning.
  if (!Run::current().get<Warned>().keys.insert(key).second) return;
  if (b.boundAt.empty())
    log::warning("ui: {} has no handler \"{}\"", where, b.handler);
  else
    log::warning("ui: {} has no handler \"{}\" (bound in {})", where, b.handler, b.boundAt);
}
}  // namespace

void Binding::invoke(const Value& dynamic) const {
  Object* o = target.get();
  if (!o || handler.empty()) return;
  // The binding's own argument wins; the caller's value, such as a slider's, gets through only
  // when none was written.
  const Value& a = std::holds_alternative<std::monostate>(arg) ? dynamic : arg;
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    if (!hasHandler(go, handler)) return warnMissing(*this, go->path());
    World::callHandler(go, handler, a);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (!World::callHandler(c, handler, a)) warnMissing(*this, c->gameObject()->path() + ":" + c->type().name);
  }
}

void invokeAll(const std::vector<Binding>& bindings, const Value& dynamic) {
  // A handler may change the list (a button rewired by its own click), so go by index on a copy.
  const std::vector<Binding> copy = bindings;
  // A binding removed by an earlier handler still runs this time, and one added waits for the next
  // call.
  for (const Binding& b : copy) b.invoke(dynamic);
}

}  // namespace pitch::ui

namespace pitch {

namespace {
Value readArg(const json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  // Must come before is_number, which is also true for integers: 3 stays an int, while 3.0 becomes
  // a float.
  if (j.is_number_integer()) {
    long long i = 0;
    if (!jsonWholeNumber(j, INT_MIN, INT_MAX, i))
      throw FieldError{jsonExcerpt(j) + " is out of range for a whole number"};
    return static_cast<int>(i);
  }
  float x = 0, y = 0;
  if (j.is_number()) {
    if (!jsonFloat(j, x)) throw FieldError{jsonExcerpt(j) + " is out of range for a number"};
    return x;
  }
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    if (!jsonFloat(j[0], x) || !jsonFloat(j[1], y)) throw FieldError{jsonExcerpt(j) + " is out of range for [x, y]"};
    return Vec2{x, y};
  }
  throw FieldError{"expected an argument (whole number, number, text, true/false or [x, y]), found " + jsonExcerpt(j)};
}

json writeArg(const Value& v) {
  if (auto p = std::get_if<int>(&v)) return *p;
  if (auto p = std::get_if<float>(&v)) return *p;
  if (auto p = std::get_if<bool>(&v)) return *p;
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<Vec2>(&v)) return json::array({p->x, p->y});
  return nullptr;
}

void deferTarget(ui::Binding& out, std::string path, LoadContext& ctx) {
  if (path.size() < 2 || path[0] != '@')
    throw FieldError{"expected a target \"@Path\" or \"@Path:Type\", found " + path};
  // The context receives the address of the target's id slot, so the binding must stay where it is
  // until references are resolved.
  ctx.deferRef({std::move(path), &out.target.idSlot(), &ui::pickTarget, "object or component"});
}
}  // namespace

void FieldTraits<ui::Binding>::read(ui::Binding& out, const json& j, LoadContext& ctx) {
  // Clears old contents first, so a binding read without "arg" doesn't keep an earlier argument.
  out = {};
  out.boundAt = ctx.place();
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    const size_t dot = s.rfind('.');
    // "@InGame:PauseResumeHUD.OnClick" splits at its last dot into that target and "OnClick". A
    // slash after the dot, as in "@A.b/C", means the dot belongs to an object's name and no
    // handler was given.
    if (dot == std::string::npos || dot + 1 == s.size() || s.find('/', dot) != std::string::npos)
      throw FieldError{"expected \"@Path.Handler\" or \"@Path:Type.Handler\", found \"" + s + "\""};
    out.handler = s.substr(dot + 1);
    deferTarget(out, s.substr(0, dot), ctx);
    return;
  }
  if (!j.is_object())
    throw FieldError{"expected a binding {\"target\", \"handler\", \"arg\"}, found " + jsonExcerpt(j)};
  // Refusing unknown names turns a misspelt "args" into a load error instead of a silently lost
  // argument.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "handler" && it.key() != "arg")
      throw FieldError{"unknown binding field \"" + it.key() + "\""};
  if (!j.contains("handler") || !j["handler"].is_string() || j["handler"].get<std::string>().empty())
    throw FieldError{"a binding needs \"handler\": a handler name"};
  if (!j.contains("target") || !j["target"].is_string())
    throw FieldError{"a binding needs \"target\": \"@Path\" or \"@Path:Type\""};
  out.handler = j["handler"].get<std::string>();
  if (j.contains("arg")) out.arg = readArg(j["arg"]);
  deferTarget(out, j["target"].get<std::string>(), ctx);
}

json FieldTraits<ui::Binding>::write(const ui::Binding& v) {
  json o = json::object();
  o["target"] = writeJsonRef(v.target.get());
  o["handler"] = v.handler;
  // Left out when unset, so that the binding read back still takes the caller's value.
  if (!std::holds_alternative<std::monostate>(v.arg)) o["arg"] = writeArg(v.arg);
  return o;
}

void FieldTraits<ui::Binding>::copy(const ui::Binding& src, ui::Binding& dst, const RefRemap& remap) {
  dst.handler = src.handler;
  dst.arg = src.arg;
  dst.boundAt = src.boundAt;
  Object* t = src.target.get();
  // A target that was copied along is replaced by its copy; one outside the copied set stays
  // shared with the source.
  auto it = t ? remap.find(t) : remap.end();
  dst.target = it != remap.end() ? Ref<Object>(it->second) : src.target;
}

}  // namespace pitch
