#pragma once
// A hint that speaks to the device the player uses (engine/input/LastDevice.h): keys to a player
// at a keyboard, clicks and keys to one with a mouse, taps to one on a touch screen.
//
// The texts are entries of the game's text table: `hint` itself, and variants named `hint` + "."
// + a device's text name. A device tries its own variants first, then the bare `hint`:
//   mouse     hint.mouse, hint.keys, hint
//   keyboard  hint.keyboard, hint.keys, hint
//   touch     hint.touch, hint
// An entry is taken when the table has it and every placeholder {i} it holds has a value. The
// values are the names of the keys bound to the controls that `keys` lists, in the player's
// bindings (kit/CustomInput.h): "Football/Pass" gives "Z"; "Football/Horizontal+Vertical" gives
// the table's "keys.arrows" when those controls are worked by the arrow keys, else the key names
// joined by "/". A control without a key gives no value, so its variant is passed over.
//
// The text shown is the first ui::Text of `label` (or of this object when `label` is empty).
// When no entry fits, `label` is hidden; this object is never hidden, so a hint without a bare
// entry names a `label` of its own. The text follows the device and the language as they change.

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
  pitch::Ref<pitch::GameObject> label;

  // The entry of the game table that speaks to `device`, with `args` filling its placeholders;
  // empty when none fits.
  static std::string KeyFor(std::string_view hint, pitch::input::Device device, const std::vector<std::string>& args);
  // The shown names of the keys bound to the controls of `spec` ("Set/Control" or
  // "Set/Control+Control"); empty when they have no key.
  static std::string KeysOf(std::string_view spec);

  // Shows the text for the device in use now.
  void Refresh();
  void lateUpdate() override;

 private:
  uint32_t deviceChanges_ = 0;
  int language_ = -1;
  bool shown_ = false;
};

}  // namespace kit
