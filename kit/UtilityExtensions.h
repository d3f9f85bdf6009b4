#pragma once
// The small helpers the games lean on. Each carries a rule callers rely on:
// - RandomElement of an empty sequence is 0 (indistinguishable from an element 0);
// - BetweenInclusive accepts its bounds in either order and counts values within the engine's
//   closeness tolerance of an end as inside;
// - Desaturated moves red, green and blue halfway to white once per step of `power`, never alpha;
// - Without removes first occurrences only.
// Random draws come from the game's seeded stream, so a run with a given seed repeats exactly.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace kit {

struct UtilityExtensions {
  static int RandomElement(const std::vector<int>& items);

  template <class Sequence>
  static bool IsValidIndexFor(int index, const Sequence* sequence) {
    return index >= 0 && sequence && static_cast<size_t>(index) < sequence->size();
  }
  template <class Sequence>
  static bool IsValidIndexFor(int index, const Sequence& sequence) {
    return IsValidIndexFor(index, &sequence);
  }

  static std::string Without(std::string_view text, std::string_view piece);
  static std::vector<int> Without(const std::vector<int>& items, const std::vector<int>& remove);

  static bool BetweenInclusive(float t, float a, float b);
  static pitch::Color Desaturated(pitch::Color c, int power);
  static pitch::Vec2 WithY(pitch::Vec2 v, float y) { return {v.x, y}; }

  // A copy of a scene object, or of a component's object (returning the copy's matching
  // component), placed at `position` and `rotation` (the origin and no turn by default). A
  // missing template logs an error and yields nothing.
  static pitch::GameObject* Instantiate(const pitch::GameObject* original, pitch::Vec3 position = {},
                                        pitch::Quat rotation = pitch::Quat::identity());
  template <class T>
  static T* Instantiate(const T* original, pitch::Vec3 position = {}, pitch::Quat rotation = pitch::Quat::identity()) {
    if constexpr (std::is_same_v<T, pitch::GameObject>) {
      return Instantiate(static_cast<const pitch::GameObject*>(original), position, rotation);
    } else {
      static_assert(std::is_base_of_v<pitch::Component, T>, "only scene objects and components are copied");
      if (!original) {
        reportMissingTemplate();
        return nullptr;
      }
      pitch::GameObject* copy = Instantiate(original->gameObject(), position, rotation);
      return copy ? matchingComponent(original, copy) : nullptr;
    }
  }
  // A copy of anything the engine names: a scene object or a component; anything else is refused
  // with a log line naming its type.
  static pitch::Object* InstantiateObject(const pitch::Object* original, pitch::Vec3 position = {},
                                          pitch::Quat rotation = pitch::Quat::identity());

  // The component of kind T on c's object, added when there is none. A missing c logs an error
  // and yields nothing rather than failing the frame.
  template <class T>
  static T* GetOrAddComponent(const pitch::Component* c) {
    if (!c) {
      pitch::log::error("GetOrAddComponent: the component is missing");
      return nullptr;
    }
    if (T* existing = c->getComponent<T>()) return existing;
    return c->gameObject()->addComponent<T>();
  }

 private:
  static void reportMissingTemplate();
  // The component of the copy that stands where `original` stands on its object.
  template <class T>
  static T* matchingComponent(const T* original, pitch::GameObject* copy) {
    const auto& from = original->gameObject()->components();
    const auto& to = copy->components();
    size_t sameKind = 0;
    for (const auto& c : from) {
      if (c.get() == original) break;
      if (&c->type() == &original->type()) ++sameKind;
    }
    for (const auto& c : to)
      if (&c->type() == &original->type() && sameKind-- == 0) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
};

}  // namespace kit
