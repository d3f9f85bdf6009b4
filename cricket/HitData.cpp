/*
 * Turns a hit type into a result and into its authored launch. The result comes from a
 * case-sensitive search of the type's registered name, so renaming an entry in the header's name
 * table can change the scoring.
 */
#include "cricket/HitData.h"

#include <cstring>

#include "engine/core/Registry.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;

void HitData::reflect(TypeBuilder<HitData>& t) { t.field("hits", &HitData::hits); }

void HitData::awake() { single = this; }

const char* HitData::nameOf(HitType type) {
  for (const EnumName& n : FieldTraits<HitType>::kNames)
    if (n.value == static_cast<int>(type)) return n.name;
  return "NONE";
}

HitData::Outcome HitData::outcomeOf(HitType type) {
  const char* name = nameOf(type);
  if (std::strstr(name, "six")) return Outcome::Six;
  if (std::strstr(name, "four")) return Outcome::Four;
  if (std::strstr(name, "three")) return Outcome::Three;
  if (std::strstr(name, "two")) return Outcome::Two;
  if (std::strstr(name, "out")) return Outcome::Out;
  return Outcome::Miss;
}

Hit* HitData::HitForType(HitType type) {
  HitData* table = single.get();
  const int i = static_cast<int>(type);
  // NONE is 14, so a table of 14 hits (0 to 13) gives null for it.
  if (!table || !kit::UtilityExtensions::IsValidIndexFor(i, table->hits)) return nullptr;
  return &table->hits[static_cast<size_t>(i)];
}

}  // namespace cricket
