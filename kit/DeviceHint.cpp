/*
 * Turns a hint name and a list of control specs into one text for the device last used, and keeps
 * that text current. lateUpdate compares the stored device-change count and language with the
 * present ones and calls Refresh when either differs. Refresh asks TextFor, which has to name the
 * controls through KeysOf before KeyFor can choose an entry, because the choice depends on which
 * placeholders have a value. The result goes into a text component, or hides the label and widens
 * the other line. Changing `hint`, `keys` or `padKeys` later needs a Refresh call, as lateUpdate
 * does not watch them.
 */
#include "kit/DeviceHint.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/CustomInput.h"
#include "kit/Translator.h"

namespace kit {

using pitch::input::Device;

namespace {

// The variants a device reads, its own first; the bare hint comes after them all.
std::span<const std::string_view> variantsOf(Device device) {
  // Static because the returned span only points at the array, which must outlive the call.
  static constexpr std::string_view kMouse[] = {"mouse", "keys"};
  static constexpr std::string_view kKeyboard[] = {"keyboard", "keys"};
  static constexpr std::string_view kTouch[] = {"touch"};
  static constexpr std::string_view kPad[] = {"pad"};
  switch (device) {
    case Device::Controller:
      return kPad;
    case Device::Mouse:
      return kMouse;
    case Device::Keyboard:
      return kKeyboard;
    case Device::TouchScreen:
      return kTouch;
  }
  return {};
}

// Every placeholder of the entry's own text has a value: a text may use fewer than it is given.
bool filled(const std::string& raw, const std::vector<std::string>& args) {
  for (size_t i = 0; i < 100; ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    if (raw.find(placeholder) == std::string::npos) break;
    // An empty value counts as missing. With args {"Z", ""}, "{0}" passes but "{0} or {1}" fails
    // at i = 1, and a text without "{0}" passes whatever the args.
    if (i >= args.size() || args[i].empty()) return false;
  }
  return true;
}

bool isArrow(std::string_view name) { return name == "left" || name == "right" || name == "up" || name == "down"; }

}  // namespace

std::string DeviceHint::KeyFor(std::string_view hint, Device device, const std::vector<std::string>& args) {
  const std::shared_ptr<Translator> table = Translator::game();
  if (!table || hint.empty()) return {};
  auto fits = [&](const std::string& key) {
    const int index = table->indexOf(key);
    if (index < 0) return false;
    table->GetString(index);  // the table of the language in use, read if it is not yet
    const auto& entry = table->currentDictionary.strings[static_cast<size_t>(index)];
    // A known index is not enough: the entry itself can be unset, so it is tested before it is
    // read.
    return entry && filled(*entry, args);
  };
  for (std::string_view variant : variantsOf(device)) {
    std::string key = std::string(hint) + "." + std::string(variant);
    if (fits(key)) return key;
  }
  std::string bare(hint);
  return fits(bare) ? bare : std::string();
}

namespace {

// The names of the first key each way of every control, as the player reads them.
std::string keyNames(const std::vector<const CustomInput::Control*>& controls) {
  std::vector<std::string_view> names;
  for (const CustomInput::Control* c : controls) {
    // The first key each way is the one to name; a controller's buttons are no keys to read.
    for (const auto* list : {&c->positiveKeys, &c->negativeKeys}) {
      for (const pitch::KeyCode& k : *list) {
        const std::string_view name = pitch::keys::name(k.code);
        // Skipping moves on to the next key of the same list, so a pad button bound first does not
        // hide a keyboard key bound after it.
        if (name.empty() || pitch::keys::controllerButtonOf(k.code) >= 0) continue;
        names.push_back(name);
        break;
      }
    }
  }
  if (names.empty()) return {};
  // A lone arrow key keeps its own name; two or more names, all of them arrows, collapse into the
  // one entry.
  if (names.size() > 1 && std::all_of(names.begin(), names.end(), isArrow)) return Translator::Text("keys.arrows");
  std::string out;
  const std::shared_ptr<Translator> table = Translator::game();
  for (std::string_view name : names) {
    if (!out.empty()) out += "/";
    // A key whose name the table gives ("keys.left") reads in the player's language.
    const std::string key = "keys." + std::string(name);
    if (table && table->indexOf(key) >= 0) {
      out += Translator::Text(key);
      continue;
    }
    // The cast to unsigned char matters: toupper is undefined for negative char values.
    for (char ch : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return out;
}

// A pad's first button each way of every control, or else the sticks its axes read; the two
// axes of one stick name it once.
std::string padNames(const std::vector<const CustomInput::Control*>& controls) {
  std::vector<std::string> names;
  auto add = [&names](std::string name) {
    // Compares the translated texts, not the numbers, so two axes merge when the table gives both
    // the same words. First appearance sets the order.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  };
  for (const CustomInput::Control* c : controls) {
    bool button = false;
    for (const auto* list : {&c->positiveKeys, &c->negativeKeys}) {
      for (const pitch::KeyCode& k : *list) {
        const int b = pitch::keys::controllerButtonOf(k.code);
        if (b < 0) continue;
        add(Translator::Text("pad.button." + std::to_string(b)));
        button = true;
        break;
      }
    }
    // Axes are a fallback for a control that gave no button either way.
    if (button || c->type != CustomInput::AxisType::Axis) continue;
    for (const std::string& axis : c->axes)
      if (const int a = pitch::Input::controllerAxisOf(axis); a >= 0)
        add(Translator::Text("pad.axis." + std::to_string(a)));
  }
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out += "/";
    out += name;
  }
  return out;
}

}  // namespace

std::string DeviceHint::KeysOf(std::string_view spec, Device device) {
  const size_t slash = spec.find('/');
  // A spec without a set name gives no value, which makes KeyFor pass over entries that need it.
  if (slash == std::string_view::npos) return {};
  const std::string_view set = spec.substr(0, slash);
  std::vector<const CustomInput::Control*> controls;
  std::string_view rest = spec.substr(slash + 1);
  // For "Football/StickX+StickY" the first pass finds '+' at 6 and takes "StickX"; the second
  // finds none, takes "StickY" whole and empties `rest`, ending the loop. Names that match no
  // control are skipped.
  while (!rest.empty()) {
    const size_t plus = rest.find('+');
    if (const CustomInput::Control* c = CustomInput::GetControl(set, rest.substr(0, plus))) controls.push_back(c);
    rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
  }
  return device == Device::Controller ? padNames(controls) : keyNames(controls);
}

std::string DeviceHint::TextFor(std::string_view hint, const std::vector<std::string>& keys,
                                const std::vector<std::string>& padKeys) {
  const Device device = pitch::input::lastDevice();
  const std::vector<std::string>& specs = device == Device::Controller && !padKeys.empty() ? padKeys : keys;
  std::vector<std::string> args;
  args.reserve(specs.size());
  // One value is pushed per spec, even an empty one, so that {i} keeps matching the i-th spec.
  for (const std::string& spec : specs) args.push_back(KeysOf(spec, device));
  const std::string key = KeyFor(hint, device, args);
  return key.empty() ? std::string() : Translator::Text(key, args);
}

void DeviceHint::Refresh() {
  deviceChanges_ = pitch::input::deviceChanges();
  language_ = Translator::Language();
  const std::string shown = TextFor(hint, keys, padKeys);
  // Set even when no entry fitted, so an empty result is not worked out again every frame.
  shown_ = true;

  pitch::GameObject* target = label ? label.get() : gameObject();
  // Only a label is hidden; without one the code goes on and writes the empty text to this
  // object's component.
  if (shown.empty() && label) {
    if (target->activeSelf()) target->setActive(false);
    spanAlone(true);
    return;
  }
  spanAlone(false);
  if (auto* text = target->getComponentInChildren<pitch::ui::Text>(true))
    text->text = shown;
  else if (auto* mesh = target->getComponentInChildren<pitch::TextMesh>(true))
    mesh->text = shown;
  // Switched on last, after the new text is in place.
  if (label && !target->activeSelf()) target->setActive(true);
}

void DeviceHint::spanAlone(bool span) {
  auto* line = alone ? alone->getComponent<pitch::ui::RectTransform>() : nullptr;
  auto* other = label ? label->getComponent<pitch::ui::RectTransform>() : nullptr;
  if (!line || !other) return;
  if (span && !aloneSaved_) {
    aloneSaved_ = true;
    aloneMin_ = line->anchorMin;
    aloneMax_ = line->anchorMax;
  }
  // Until the first span there is nothing to restore, and the anchors stay as content set them.
  if (!aloneSaved_) return;
  const pitch::Vec2 lo{std::min(aloneMin_.x, other->anchorMin.x), std::min(aloneMin_.y, other->anchorMin.y)};
  const pitch::Vec2 hi{std::max(aloneMax_.x, other->anchorMax.x), std::max(aloneMax_.y, other->anchorMax.y)};
  line->setAnchorMin(span ? lo : aloneMin_);
  line->setAnchorMax(span ? hi : aloneMax_);
}

void DeviceHint::lateUpdate() {
  if (!shown_ || deviceChanges_ != pitch::input::deviceChanges() || language_ != Translator::Language()) Refresh();
}

void DeviceHint::reflect([[maybe_unused]] pitch::TypeBuilder<DeviceHint>& t) {
  t.field("hint", &DeviceHint::hint);
  t.field("keys", &DeviceHint::keys);
  t.field("padKeys", &DeviceHint::padKeys);
  t.field("label", &DeviceHint::label);
  t.field("alone", &DeviceHint::alone);
  t.handler("Refresh", &DeviceHint::Refresh);
}

}  // namespace kit
