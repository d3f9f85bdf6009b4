#pragma once
// A handler call wired in content, as buttons and sliders list them: a target object (every
// component of it that has the handler runs) or one component of it, a handler name and an
// optional argument.
//
//   "onClick": [ { "target": "@InGame", "handler": "OnClick" },
//                { "target": "@Menu:buttonmanager1", "handler": "loadscene", "arg": "MainMenu" },
//                "@InGame:PauseResumeHUD.OnClick" ]
//
// The text form is "@Path.Handler" or "@Path:Type.Handler" (the handler after the last '.'). The
// argument may be a whole number, a number, a text, true/false or [x, y].

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace pitch::ui {

struct Binding {
  Ref<Object> target;  // a GameObject or a Component
  std::string handler;
  Value arg;
  std::string boundAt;  // the file and place that wrote the binding, for the missing-handler warning

  // Runs the handler with `arg`, or with `dynamic` when the binding has no argument of its own
  // (a slider passes its value this way). A handler missing on the target logs once per binding.
  void invoke(const Value& dynamic = {}) const;
};

// Runs every binding of a list in order.
void invokeAll(const std::vector<Binding>& bindings, const Value& dynamic = {});

}  // namespace pitch::ui

namespace pitch {
template <>
struct FieldTraits<ui::Binding> {
  static void read(ui::Binding& out, const json& j, LoadContext& ctx);
  static json write(const ui::Binding& v);
  static void copy(const ui::Binding& src, ui::Binding& dst, const RefRemap& remap);
};
}  // namespace pitch
