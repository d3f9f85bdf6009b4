#pragma once
// Content encoding for the render module's enumerations: scenes may write the value's name
// ("DepthOnly", "Exponential", "MiddleCenter") or its number. Declared next to each enum so
// that every user of the field sees the same encoding.

#include <cstddef>

#include "engine/core/TypeInfo.h"

namespace pitch {

struct EnumName {
  const char* name;
  int value;
};

// Throws FieldError listing the accepted names.
void readNamedEnum(int& out, const json& j, const EnumName* names, size_t count);
void writeNamedEnum(json& out, int value, const EnumName* names, size_t count);

#define PITCH_NAMED_ENUM(E, ...)                                                            \
  template <>                                                                               \
  struct FieldTraits<E> {                                                                   \
    static constexpr EnumName kNames[] = {__VA_ARGS__};                                     \
    static void read(E& out, const json& j, LoadContext&) {                                 \
      int v = 0;                                                                            \
      readNamedEnum(v, j, kNames, sizeof(kNames) / sizeof(kNames[0]));                      \
      out = static_cast<E>(v);                                                              \
    }                                                                                       \
    /* a template, so that only the files that write fields need the whole json type */     \
    template <class J = json>                                                               \
    static J write(const E& v) {                                                            \
      J out;                                                                                \
      writeNamedEnum(out, static_cast<int>(v), kNames, sizeof(kNames) / sizeof(kNames[0])); \
      return out;                                                                           \
    }                                                                                       \
    static void copy(const E& src, E& dst, const RefRemap&) { dst = src; }                  \
  }

}  // namespace pitch
