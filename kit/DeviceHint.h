#pragma once
// A hint that speaks to the device the player uses (engine/input/LastDevice.h): keys to a player
// at a keyboard, clicks and keys to one with a mouse, taps to one on a touch screen, the pad's
// buttons and sticks to one holding a game controller.
//
// The texts are entries of the game's text table: `hint` itself, and variants named `hint` + "."
// + a device's text name. A device tries its own variants first, then the bare `hint`:
//   mouse     hint.mouse, hint.keys, hint
//   keyboard  hint.keyboard, hint.keys, hint
//   touch     hint.touch, hint
//   pad       hint.pad, hint
// An entry is taken when the table has it and every placeholder {i} it holds has a value. The
// values are the names of the controls that `keys` lists (for a pad, `padKeys` when it lists
// any), in the player's bindings (kit/CustomInput.h). To a keyboard or a mouse they are the keys:
// "Football/Pass" gives "Z"; "Football/Horizontal+Vertical" gives the table's "keys.arrows" when
// those controls are worked by the arrow keys, else the key names joined by "/". To a pad they
// are its buttons and sticks, by the table's "pad.button.N" and "pad.axis.N" (SDL's controller
// numbering: "Football/Pass" gives "A", "Football/StickX+StickY" one "Left stick"). A control
// with nothing of that kind gives no value, so its variant is passed over.
//
// The text shown is the first ui::Text (or, in a 3D scene, TextMesh) of `label` (or of this
// object when `label` is empty). When no entry fits, `label` is hidden, or this object's text
// emptied when there is no `label`. The text follows the device and the language as they change.
// While `label` is hidden, `alone` (the other line of a two-line panel) spans the place of both,
// so a panel of one line shows it in its middle rather than in its upper half.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/LastDevice.h"

namespace kit {

class DeviceHint : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<DeviceHint>& t);
  std::string hint;
  std::vector<std::string> keys;
  std::vector<std::string> padKeys;
  pitch::Ref<pitch::GameObject> label;
  pitch::Ref<pitch::GameObject> alone;

  // The entry of the game table that speaks to `device`, with `args` filling its placeholders;
  // empty when none fits.
  static std::string KeyFor(std::string_view hint, pitch::input::Device device, const std::vector<std::string>& args);
  // The shown names of what works the controls of `spec` ("Set/Control" or
  // "Set/Control+Control") on `device`: keys, or a pad's buttons and sticks; empty when nothing
  // of that kind is bound.
  static std::string KeysOf(std::string_view spec, pitch::input::Device device = pitch::input::Device::Keyboard);
  // The whole text for the device in use now, its placeholders filled; empty when no entry fits.
  static std::string TextFor(std::string_view hint, const std::vector<std::string>& keys,
                             const std::vector<std::string>& padKeys = {});

  // Shows the text for the device in use now.
  void Refresh();
  void lateUpdate() override;

 private:
  uint32_t deviceChanges_ = 0;
  int language_ = -1;
  bool shown_ = false;
  // `alone`'s own anchors, taken when `label` is first hidden.
  bool aloneSaved_ = false;
  pitch::Vec2 aloneMin_, aloneMax_;
  void spanAlone(bool span);
};

}  // namespace kit
