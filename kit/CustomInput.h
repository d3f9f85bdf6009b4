#pragma once
// The kit's input layer: named controls in named sets, each mapping keys and the engine's named
// input axes to a smoothed value, a raw value, a once-per-press edge or key states. A program asks
// by set and control name (or through a ControlLink) with the class-wide queries; a control can be
// switched off, alone, by set, or in one direction.
//
// One CustomInput lives for the whole program: the first to start becomes `single`, registers its
// sets in the class-wide `control` map and is kept across scene loads; any later one (the same
// prefab in the next scene) removes its own object.
//
// Where the sets come from: the component's `controlSets`, or, when `bindingsFile` names a
// content file (assets/config/<name>.json, { "controlSets": [...] } in the same form), that file.
// Then the player's own file, controls.json in the data folder beside the settings store, may
// change any field of a control it names ({ "controlSets": [ { "name": "Cricket", "controls":
// [ { "name": "SwingLeft", "positiveKeys": ["a"] } ] } ] }); a file that cannot be read or a
// name that is not there is logged and the defaults stay.
//
// Queries for a set or control that is not registered read as nothing pressed and say so once in
// the log. The smoothing runs on real time, so a paused game still eases the values.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderFields.h"
#include "kit/Translator.h"

namespace kit {

struct ControlLink {
  static void describe(pitch::StructFields<ControlLink>& f);
  std::string set;
  std::string control;
  int axisEdge = 0;

  // For authoring: the set names of the live CustomInput, and the control names of the set
  // named `set` (empty when `set` is empty or there is no CustomInput).
  static std::vector<std::string> SetNames();
  std::vector<std::string> ControlNames() const;
};

class CustomInput : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<CustomInput>& t);

  enum class AxisType { Axis = 0, Keys = 1 };

  struct Control {
    static void describe(pitch::StructFields<Control>& f);
    bool inspectorOpen = true;
    std::string name;
    bool nameLocked = false;
    AxisType type = AxisType::Axis;
    Translatable visName, description;
    std::vector<std::string> axes;
    std::vector<pitch::KeyCode> positiveKeys;
    std::vector<pitch::KeyCode> negativeKeys;
    float gravity = 2;       // per second, falling back toward a smaller target
    float acceleration = 4;  // per second, rising toward a larger target
    float axisSensitivity = 1;
    float deadZone = 0;
    bool inverted = false;
    bool active = true;
    int disabledDirection = 0;  // 1 or -1: values of that sign read 0; 1 also blocks key states
    int axisFireFrame = 0;
    bool axisReset = true;
    float lastAxisTime = 0;  // real seconds; 0: never read
    float lastAxisValue = 0;
  };

  struct Set {
    static void describe(pitch::StructFields<Set>& f);
    bool inspectorOpen = true;
    std::string name;
    bool nameLocked = false;
    std::vector<Control> controls = std::vector<Control>(1);
    std::map<std::string, Control*, std::less<>> dictionary;  // built at start-up
  };

  std::vector<Set> controlSets = std::vector<Set>(1);
  std::vector<std::string> knownAxes;
  std::string bindingsFile;  // a file of assets/config/ holding the sets; empty: controlSets

  // ---- class-wide
  static inline pitch::Ref<CustomInput> single;
  static std::map<std::string, Set*, std::less<>>& control();
  static void reset();
  // The player's file of bindings, in the data folder.
  static std::string playerBindingsPath();

  static float GetAxis(std::string_view set, std::string_view control);
  static float GetAxisRaw(std::string_view set, std::string_view control);
  static int GetAxisEdge(std::string_view set, std::string_view control);
  static bool GetKey(std::string_view set, std::string_view control);
  static bool GetKeyDown(std::string_view set, std::string_view control);
  static bool GetKeyUp(std::string_view set, std::string_view control);
  static bool AllKeys(std::string_view set, std::string_view control);
  static std::vector<int> WhichKeys(std::string_view set, std::string_view control);
  static std::vector<int> WhichKeysDown(std::string_view set, std::string_view control);
  static std::vector<int> WhichKeysUp(std::string_view set, std::string_view control);
  static Control* GetControl(std::string_view set, std::string_view control);

  static float GetAxis(const ControlLink& l) { return GetAxis(l.set, l.control); }
  static float GetAxisRaw(const ControlLink& l) { return GetAxisRaw(l.set, l.control); }
  static int GetAxisEdge(const ControlLink& l) { return GetAxisEdge(l.set, l.control); }
  static bool GetKey(const ControlLink& l) { return GetKey(l.set, l.control); }
  static bool GetKeyDown(const ControlLink& l) { return GetKeyDown(l.set, l.control); }
  static bool GetKeyUp(const ControlLink& l) { return GetKeyUp(l.set, l.control); }
  static bool AllKeys(const ControlLink& l) { return AllKeys(l.set, l.control); }
  static std::vector<int> WhichKeys(const ControlLink& l) { return WhichKeys(l.set, l.control); }
  static std::vector<int> WhichKeysDown(const ControlLink& l) { return WhichKeysDown(l.set, l.control); }
  static std::vector<int> WhichKeysUp(const ControlLink& l) { return WhichKeysUp(l.set, l.control); }
  static Control* GetControl(const ControlLink& l) { return GetControl(l.set, l.control); }

  static void EnableControl(std::string_view set, std::string_view control);
  static void DisableControl(std::string_view set, std::string_view control, int axisDirection = 0);
  static void SetControlSetActive(std::string_view set, bool active);

  static bool Touching(int index);
  static bool Touched(int index);
  static pitch::Vec3 TouchPosition(int index);

  // The rules on one control record, for the queries above.
  static float rawValue(Control& c);
  static float smoothedValue(Control& c, float now);
  static int edgeValue(Control& c, int frame);

  void start() override;
  void onDestroy() override;

 private:
  void loadBindings();
  void applyPlayerBindings();
  void registerSets();
};

}  // namespace kit

namespace pitch {
PITCH_NAMED_ENUM(kit::CustomInput::AxisType, {"Axis", 0}, {"Keys", 1});
}
