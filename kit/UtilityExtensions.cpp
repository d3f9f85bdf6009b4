/*
 * Stateless helpers for picking and removing items, testing ranges, whitening colors and copying
 * templates. The copying functions lead to the GameObject overload, which asks the template's own
 * world for the copy.
 */
#include "kit/UtilityExtensions.h"

#include <typeinfo>

#include "engine/core/Random.h"

namespace kit {

using namespace pitch;

int UtilityExtensions::RandomElement(const std::vector<int>& items) {
  const int count = static_cast<int>(items.size());
  if (count <= 0) return 0;
  return items[static_cast<size_t>(random::range(0, count))];
}

std::string UtilityExtensions::Without(std::string_view text, std::string_view piece) {
  std::string out(text);
  if (piece.empty()) return out;
  const size_t at = out.find(piece);
  if (at != std::string::npos) out.erase(at, piece.size());
  return out;
}

std::vector<int> UtilityExtensions::Without(const std::vector<int>& items, const std::vector<int>& remove) {
  std::vector<int> out = items;
  // Each entry of `remove` takes out one match: {1, 1, 2} without {1} leaves {1, 2}, and without
  // {1, 1} leaves {2}.
  for (int r : remove) {
    auto it = std::find(out.begin(), out.end(), r);
    if (it != out.end()) out.erase(it);
  }
  return out;
}

bool UtilityExtensions::BetweenInclusive(float t, float a, float b) {
  const float lo = a < b ? a : b, hi = a < b ? b : a;
  return (t > lo || math::approximately(t, lo)) && (t < hi || math::approximately(t, hi));
}

Color UtilityExtensions::Desaturated(Color c, int power) {
  for (int i = 0; i < power; ++i) {
    // Halves the remaining distance to 1: a channel at 0.2 becomes 0.6, then 0.8 at power 2. A
    // power of zero or less returns the color unchanged.
    c.r += (1 - c.r) * 0.5f;
    c.g += (1 - c.g) * 0.5f;
    c.b += (1 - c.b) * 0.5f;
  }
  return c;
}

void UtilityExtensions::reportMissingTemplate() { log::error("Cannot instaniate 'null'!"); }

GameObject* UtilityExtensions::Instantiate(const GameObject* original, Vec3 position, Quat rotation) {
  if (!original) {
    reportMissingTemplate();
    return nullptr;
  }
  return original->world().instantiate(original, position, rotation);
}

Object* UtilityExtensions::InstantiateObject(const Object* original, Vec3 position, Quat rotation) {
  if (!original) {
    reportMissingTemplate();
    return nullptr;
  }
  if (auto* go = dynamic_cast<const GameObject*>(original)) return Instantiate(go, position, rotation);
  // Copies the component's whole object, then finds the counterpart by its rank among components
  // of the same type, so the second of two alike yields the copy's second.
  if (auto* c = dynamic_cast<const Component*>(original)) return Instantiate<Component>(c, position, rotation);
  log::error("Cannot instantiate an object of type {}", typeid(*original).name());
  return nullptr;
}

}  // namespace kit
