#include "kit/Event.h"

#include "engine/core/Registry.h"

namespace kit {

void EventBindings::invoke() const {
  // By index: a handler may rewire the list it was called from.
  for (size_t i = 0; i < list.size(); ++i) list[i].invoke();
}

}  // namespace kit

namespace pitch {

void FieldTraits<kit::EventBindings>::read(kit::EventBindings& out, const json& j, LoadContext& ctx) {
  FieldTraits<std::vector<ui::Binding>>::read(out.list, j, ctx);
}

json FieldTraits<kit::EventBindings>::write(const kit::EventBindings& v) {
  return FieldTraits<std::vector<ui::Binding>>::write(v.list);
}

void FieldTraits<kit::EventBindings>::copy(const kit::EventBindings& src, kit::EventBindings& dst,
                                           const RefRemap& remap) {
  FieldTraits<std::vector<ui::Binding>>::copy(src.list, dst.list, remap);
}

}  // namespace pitch
