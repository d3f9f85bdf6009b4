#pragma once
// What the engine knows of a component type at run time: its registered name, the fields a
// scene may set, the handlers that may be called by name, and which per-frame hooks it
// overrides. The registry maps names to these; the builder that fills them lives in Registry.h,
// which only the files that register types need.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace pitch {

class Component;
class Collider;
struct Collision;
class GameObject;
class World;
using json = nlohmann::json;

enum HookBits : uint32_t {
  kHookUpdate = 1,
  kHookFixedUpdate = 2,
  kHookLateUpdate = 4,
  // Stay callbacks come every step for every touching pair; only types that want them get them.
  kHookCollisionStay = 8,
  kHookTriggerStay = 16,
  // Enter and exit callbacks of contacts: the physics server tests a pair that no force acts on
  // (kinematic or static against kinematic or static) only when someone hears of it.
  kHookCollisionEnterExit = 32,
};

// Object or component copies made while copying an object tree, so that references inside the
// copied tree can be pointed at the copies.
using RefRemap = std::unordered_map<const Object*, Object*>;

// Where a reference in a content file points: resolved by the loader once every object exists.
struct RefRequest {
  std::string path;                                         // "@Canvas/Panel" or "@Ball:Ball"
  ObjectId* slot;                                           // written on success
  Object* (*pick)(GameObject*, std::string_view typeName);  // object -> wanted target
  const char* wanted;                                       // for error messages
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual void deferRef(RefRequest request) = 0;
  // The file and the place in it of the value being read ("menu.json at /objects/2/..."), for
  // warnings that can only be given later, when the value is used; empty when not from a file.
  virtual std::string place() const { return {}; }
};

struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const json& value, LoadContext& ctx)> read;
  std::function<json(const void* owner)> write;
  std::function<void(const void* src, void* dst, const RefRemap& remap)> copy;
};

struct HandlerInfo {
  std::string name;
  std::function<void(Component&, const Value&)> call;
  bool returnsRoutine = false;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  Component* (*create)() = nullptr;
  bool (*isInstance)(const Component*) = nullptr;
  uint32_t hooks = 0;
  bool registered = false;
  // Answers to "is this type a K?" for the kinds component look-ups have asked about, so that a
  // look-up by type costs a bit test instead of a dynamic cast (see componentCast).
  static constexpr int kKindSlots = 256;
  mutable uint64_t kindsKnown[kKindSlots / 64] = {};
  mutable uint64_t kindsHeld[kKindSlots / 64] = {};
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;

  const FieldInfo* findField(std::string_view n) const;
  const HandlerInfo* findHandler(std::string_view n) const;
  bool isA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

// How a field of type T is read from content, written for reports and copied with its object;
// specialised (in Registry.h and by modules with types of their own) per kind of field.
template <class T, class = void>
struct FieldTraits;
// The fields of a plain struct that content writes as a JSON object (see Registry.h).
template <class S>
class StructFields;

// Thrown inside the loader only; it turns it into one line naming the place in the file.
struct FieldError {
  std::string message;
};

// Attaches a scene's autopilot: unattended play through the same input path a finger uses.
using AutopilotAttach = std::function<void(World&)>;
// A block of a run's report that a module writes from the world as the run ends; null leaves it out.
using ReportSection = std::function<json(World&)>;

// Every name content can bind, and everything a game module leaves behind in the process. Each
// engine module and each game folder fills it from one registration function, called in one
// place by the program (and by the tests), so nothing depends on link order or static
// initialisers.
class Registry {
 public:
  // Registers T under `name`; T may describe its fields and handlers in a static
  // `reflect(TypeBuilder<T>&)`. Registering the same type again under the same name does
  // nothing; a second type of a taken name, or a second name for one type, throws
  // std::logic_error: that is a programming error that must not pass silently.
  template <class T>
  TypeBuilder<T> add(std::string_view name);
  void addType(TypeInfo& type, std::string_view name);
  TypeInfo* find(std::string_view name) const;
  const std::vector<TypeInfo*>& types() const { return types_; }

  // A function that puts a module's class-wide fields back to their start values.
  void addReset(void (*reset)());
  // Runs every registered reset in registration order.
  void resetState() const;

  // One class-wide field (or a function's process-wide state) that one of the resets above puts
  // back: a test dirties every one and checks that resetState() clears them all. ClassWide.h
  // makes these for plain fields and references.
  struct ClassWideField {
    std::string name;
    std::function<void()> dirty;  // gives it a value other than its start
    std::function<bool()> atStart;
  };
  void addClassWide(ClassWideField field);
  const std::vector<ClassWideField>& classWideFields() const { return classWide_; }

  // A function a module runs when a run of the game starts, after the settings store is open and
  // before the first scene loads (the text tables pick the player's language there).
  void addStartup(void (*startup)());
  void runStartup() const;

  // The autopilot of one scene; a later one for the same scene throws std::logic_error.
  void addAutopilot(std::string scene, AutopilotAttach attach);
  // Attaches the scene's autopilot, if it has one; false when there is none.
  bool attachAutopilot(World& world, std::string_view scene) const;

  // A named block of the headless report; registering a name again replaces its writer.
  void addReportSection(std::string name, ReportSection write);
  // Adds every section that has something to say about `world` to `report` (a JSON object).
  void writeReportSections(World& world, json& report) const;

 private:
  struct Autopilot {
    std::string scene;
    AutopilotAttach attach;
  };
  std::vector<TypeInfo*> types_;
  std::vector<void (*)()> resets_;
  std::vector<ClassWideField> classWide_;
  std::vector<void (*)()> startups_;
  std::vector<Autopilot> autopilots_;
  std::vector<std::pair<std::string, ReportSection>> reportSections_;
};

// The process's registry.
Registry& registry();

// Puts every class-wide field of every registered module back to its start value: one call for
// tests and benchmarks between cases.
inline void resetProcessState() { registry().resetState(); }

template <class T>
TypeInfo& typeOf() {
  static TypeInfo info = [] {
    TypeInfo t;
    t.name = typeid(T).name();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      t.create = []() -> Component* { return new T(); };
    t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    // A hook counts as overridden when T (or a class between it and Component) declares it.
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) t.hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) t.hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) t.hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), void (Component::*)(const Collision&)>)
      t.hooks |= kHookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider*)>)
      t.hooks |= kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), void (Component::*)(const Collision&)>)
      t.hooks |= kHookCollisionEnterExit;
    return t;
  }();
  return info;
}

// A small number per class that component look-ups ask about, handed out on first use.
int nextComponentKind();
template <class T>
int componentKind() {
  static const int kind = nextComponentKind();
  return kind;
}

// The component as a T, or null: dynamic_cast's answer, learnt once per pair of types.
template <class T, class C>
T* componentCast(C* c) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<Plain, Component> || !std::is_base_of_v<Component, Plain>) {
    return dynamic_cast<T*>(c);
  } else {
    if (!c) return nullptr;
    const TypeInfo& t = c->type();
    const int kind = componentKind<Plain>();
    if (kind >= TypeInfo::kKindSlots) return dynamic_cast<T*>(c);
    const uint64_t bit = 1ull << (kind & 63);
    uint64_t& known = t.kindsKnown[kind >> 6];
    uint64_t& held = t.kindsHeld[kind >> 6];
    if (!(known & bit)) {
      known |= bit;
      if (dynamic_cast<T*>(c)) held |= bit;
    }
    return (held & bit) ? static_cast<T*>(c) : nullptr;
  }
}

}  // namespace pitch
