/*
 * Turns member pointers into type-erased functions, so code that knows only names, JSON and void
 * pointers can read, write, copy and call typed members. FieldTraits is chosen at compile time
 * from a member's type, makeField wraps it in lambdas, and TypeBuilder or StructFields collects
 * the results. Vectors and described structs recurse into the traits of their parts. References
 * are not resolved while reading: they are queued in the LoadContext with the address of their id
 * slot, so whatever holds them must stay in place until then. Registry::add ties this together by
 * running a type's reflect on its TypeInfo.
 */
#pragma once
// Describing component types: every type names, next to its class, the fields that scenes may
// set and the handlers that may be called by name, and its module's registration function adds
// it to the registry. The scene loader, named messages, delayed calls, clip events, button
// bindings and the headless probes all go through what is described here.
//
//   void Ball::reflect(pitch::TypeBuilder<Ball>& t) {
//     t.field("speed", &Ball::speed);
//     t.handler("Kick", &Ball::Kick);
//   }
//   ...
//   registry.add<Ball>("Ball");

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace pitch {

class Transform;

// ---- Field encodings ---------------------------------------------------------------------
// Each field type knows how to read itself from content, write itself for reports, and copy
// itself when an object tree is copied.

void readJson(bool& out, const json& j);
void readJson(int& out, const json& j);
void readJson(float& out, const json& j);
void readJson(double& out, const json& j);
void readJson(std::string& out, const json& j);
void readJson(Vec2& out, const json& j);
void readJson(Vec3& out, const json& j);
void readJson(Quat& out, const json& j);
void readJson(Color& out, const json& j);
void readJson(Rect& out, const json& j);
json writeJson(bool v);
json writeJson(int v);
json writeJson(float v);
json writeJson(double v);
json writeJson(const std::string& v);
json writeJson(Vec2 v);
json writeJson(Vec3 v);
json writeJson(Quat v);
json writeJson(Color v);
json writeJson(Rect v);
json writeJsonRef(const Object* target);

// Needs a readJson overload taking exactly T&, since a non-const reference accepts no converted
// type. Another arithmetic type, such as a wider integer, passes the condition here but compiles
// only once it has its own overload.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                       std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> ||
                                       std::is_same_v<T, Color> || std::is_same_v<T, Rect>>> {
  static void read(T& out, const json& j, LoadContext&) { readJson(out, j); }
  static json write(const T& v) { return writeJson(v); }
  static void copy(const T& src, T& dst, const RefRemap&) { dst = src; }
};

void readEnum(int& out, const json& j);

// Goes through an int because readEnum is not a template and knows nothing of T. Writing gives the
// number, so a report shows 2 rather than an enumerator's name.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(T& out, const json& j, LoadContext&) {
    int v = 0;
    readEnum(v, j);
    out = static_cast<T>(v);
  }
  static json write(const T& v) { return writeJson(static_cast<int>(v)); }
  static void copy(const T& src, T& dst, const RefRemap&) { dst = src; }
};

Object* pickGameObject(GameObject* go, std::string_view typeName);
Object* pickTransform(GameObject* go, std::string_view typeName);
Object* pickComponentByName(GameObject* go, std::string_view typeName);
Object* pickComponentOfType(GameObject* go, const TypeInfo& type);
void readRefPath(const json& j, std::string& path);

// Declared ahead because the Ref traits below take its address, while its body needs typeOf.
template <class T>
Object* pickComponent(GameObject* go, std::string_view typeName);

template <class T>
struct FieldTraits<Ref<T>> {
  static void read(Ref<T>& out, const json& j, LoadContext& ctx) {
    std::string path;
    readRefPath(j, path);
    // Cleared before the early return, so an empty path gives a null reference instead of keeping
    // the old target.
    out.reset();
    if (path.empty()) return;
    // The three candidates share one signature, so the choice made from T at compile time travels
    // as a plain function pointer.
    Object* (*pick)(GameObject*, std::string_view);
    if constexpr (std::is_same_v<T, GameObject>)
      pick = &pickGameObject;
    else if constexpr (std::is_same_v<T, Transform>)
      pick = &pickTransform;
    else
      pick = &pickComponent<T>;
    ctx.deferRef({std::move(path), &out.idSlot(), pick, typeid(T).name()});
  }
  static json write(const Ref<T>& v) { return writeJsonRef(v.get()); }
  // A target that was copied along is replaced by its counterpart, and one outside the copied tree
  // is kept. If A refers to B and both are copied, the new A refers to the new B; if only A is
  // copied, it still refers to the old B. A null target skips the lookup and copies src as it is.
  static void copy(const Ref<T>& src, Ref<T>& dst, const RefRemap& remap) {
    T* target = src.get();
    auto it = target ? remap.find(target) : remap.end();
    dst = it != remap.end() ? Ref<T>(static_cast<T*>(it->second)) : src;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void read(std::vector<T>& out, const json& j, LoadContext& ctx);
  static json write(const std::vector<T>& v);
  // Elements go through their own traits rather than vector assignment, so references inside them
  // are remapped too.
  static void copy(const std::vector<T>& src, std::vector<T>& dst, const RefRemap& remap) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::copy(src[i], dst[i], remap);
  }
};

// Plain structs with a static `describe(StructFields<T>&)` are read as JSON objects.
template <class S>
class StructFields {
 public:
  template <class M>
  StructFields& field(std::string name, M S::*member);
  std::vector<FieldInfo> fields;
};

// Runs T::describe once, on first use, and hands out the same vector afterwards.
template <class T>
const std::vector<FieldInfo>& structFields() {
  static const std::vector<FieldInfo> fields = [] {
    StructFields<T> b;
    T::describe(b);
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(b.fields);
  }();
  return fields;
}

void readStruct(void* owner, const std::vector<FieldInfo>& fields, const json& j, LoadContext& ctx);
json writeStruct(const void* owner, const std::vector<FieldInfo>& fields);

template <class T>
concept Describable = requires(StructFields<T>& b) {
  T::describe(b);
};

template <Describable T>
struct FieldTraits<T> {
  static void read(T& out, const json& j, LoadContext& ctx) { readStruct(&out, structFields<T>(), j, ctx); }
  static json write(const T& v) { return writeStruct(&v, structFields<T>()); }
  // Copies described fields only; anything describe leaves out keeps the value it had in dst.
  static void copy(const T& src, T& dst, const RefRemap& remap) {
    for (const FieldInfo& f : structFields<T>()) f.copy(&src, &dst, remap);
  }
};

json makeArray();
void pushBack(json& array, json value);
void readArray(const json& j, size_t& count);
const json& arrayItem(const json& j, size_t i);

template <class T>
void FieldTraits<std::vector<T>>::read(std::vector<T>& out, const json& j, LoadContext& ctx) {
  size_t n = 0;
  readArray(j, n);
  // Size first so that references taken into the elements stay valid until resolved.
  out.clear();
  // Clearing before this makes each element newly constructed, so nothing from an earlier read
  // shows through.
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    try {
      FieldTraits<T>::read(out[i], arrayItem(j, i), ctx);
    } catch (FieldError& e) {
      // Each nesting level puts its index in front and rethrows the same exception. A failure at
      // inner index 2 of outer element 1 reads "[1]: [2]: ...".
      e.message = "[" + std::to_string(i) + "]: " + e.message;
      throw;
    }
  }
}

template <class T>
json FieldTraits<std::vector<T>>::write(const std::vector<T>& v) {
  json a = makeArray();
  for (const T& x : v) pushBack(a, FieldTraits<T>::write(x));
  return a;
}

// The lambdas cast the void pointer straight to Owner with no adjustment, so callers must pass the
// address of the Owner part of the object. Owner is the class that declares the member, which for
// an inherited field is the base.
template <class Owner, class M>
FieldInfo makeField(std::string name, M Owner::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.read = [member](void* o, const json& j, LoadContext& ctx) {
    FieldTraits<M>::read(static_cast<Owner*>(o)->*member, j, ctx);
  };
  f.write = [member](const void* o) { return FieldTraits<M>::write(static_cast<const Owner*>(o)->*member); };
  f.copy = [member](const void* s, void* d, const RefRemap& r) {
    FieldTraits<M>::copy(static_cast<const Owner*>(s)->*member, static_cast<Owner*>(d)->*member, r);
  };
  return f;
}

template <class S>
template <class M>
StructFields<S>& StructFields<S>::field(std::string name, M S::*member) {
  fields.push_back(makeField<S, M>(std::move(name), member));
  return *this;
}

// ---- Handlers ------------------------------------------------------------------------------

RoutineHandle startRoutineOn(Component& c, Routine r);

// Wraps a non-const member function so it can be called with a Value. The cast to T is unchecked:
// the caller must pass a component that really is a T. A handler without a parameter ignores the
// value.
template <class T, class R, class... A>
std::function<void(Component&, const Value&)> makeHandler(R (T::*fn)(A...)) {
  static_assert(sizeof...(A) <= 1, "handlers take no argument or one");
  return [fn](Component& c, const Value& v) {
    T& self = static_cast<T&>(c);
    auto call = [&]() -> R {
      if constexpr (sizeof...(A) == 0) {
        (void)v;
        return (self.*fn)();
      } else {
        using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        // Decay drops const and reference, so a handler taking const std::string& uses the string
        // branch. The final assertion depends on Arg, so it fires only for a type with no branch,
        // such as double.
        if constexpr (std::is_same_v<Arg, int>)
          return (self.*fn)(valueToInt(v));
        else if constexpr (std::is_same_v<Arg, float>)
          return (self.*fn)(valueToFloat(v));
        else if constexpr (std::is_same_v<Arg, bool>)
          return (self.*fn)(valueToBool(v));
        else if constexpr (std::is_same_v<Arg, std::string>)
          return (self.*fn)(valueToString(v));
        else if constexpr (std::is_same_v<Arg, Vec2>)
          return (self.*fn)(valueToVec2(v));
        else if constexpr (std::is_same_v<Arg, Value>)
          return (self.*fn)(v);
        else
          static_assert(sizeof(Arg) == 0, "unsupported handler argument");
      }
    };
    // A Routine is created suspended, and destroying it ends it, so dropping the result would run
    // none of its body. Other results are discarded.
    if constexpr (std::is_same_v<R, Routine>)
      startRoutineOn(c, call());
    else
      call();
  };
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : type_(t) {}
  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*member) {
    // Owner is deduced from the member pointer, so members inherited by T are accepted and those
    // of unrelated classes are refused.
    static_assert(std::is_base_of_v<Owner, T>);
    type_.fields.push_back(makeField<Owner, M>(std::move(name), member));
    return *this;
  }
  template <class R, class Owner, class... A>
  TypeBuilder& handler(std::string name, R (Owner::*fn)(A...)) {
    static_assert(std::is_base_of_v<Owner, T>);
    // The last value records whether the handler starts a routine.
    type_.handlers.push_back({std::move(name), makeHandler<Owner>(fn), std::is_same_v<R, Routine>});
    return *this;
  }
  // Keeps the address of B's TypeInfo, so that object must outlive this one. B should be a proper
  // base, since the assertion also holds for T itself.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    type_.base = &typeOf<B>();
    return *this;
  }

 private:
  TypeInfo& type_;
};

// With a type name, the component found by that name must also be a T, or the cast gives null.
// Without one, the lookup goes by T's own TypeInfo.
template <class T>
Object* pickComponent(GameObject* go, std::string_view typeName) {
  if (!typeName.empty()) return dynamic_cast<T*>(pickComponentByName(go, typeName));
  return pickComponentOfType(go, typeOf<T>());
}

template <class T>
TypeBuilder<T> Registry::add(std::string_view name) {
  TypeInfo& t = typeOf<T>();
  // Sampled before addType, so it tells whether the type was registered before this call. Since
  // reflect only appends, running it again would list every field and handler twice.
  const bool fresh = !t.registered;
  addType(t, name);
  TypeBuilder<T> b(t);
  // A `reflect` inherited from a base takes the base's builder, so it is not called here.
  if constexpr (requires { T::reflect(b); })
    if (fresh) T::reflect(b);
  // Lets the caller chain further fields, handlers or a base onto the same TypeInfo.
  return b;
}

}  // namespace pitch
