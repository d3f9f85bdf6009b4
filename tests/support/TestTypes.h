#pragma once
// Component types that a test file defines for itself. They register on first use, from the
// test that needs them, so no test depends on another file having run first.

#include "engine/core/Registry.h"

namespace testsupport {

template <class T, class Describe>
void registerOnce(std::string_view name, Describe describe) {
  if (pitch::typeOf<T>().registered) return;
  pitch::TypeBuilder<T> builder = pitch::registry().add<T>(name);
  describe(builder);
}

template <class T>
void registerOnce(std::string_view name) {
  registerOnce<T>(name, [](pitch::TypeBuilder<T>&) {});
}

}  // namespace testsupport
