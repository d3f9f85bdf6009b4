#include "kit/DeviceHint.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/core/Registry.h"
#include "engine/input/Keys.h"
#include "engine/ui/Text.h"
#include "kit/CustomInput.h"
#include "kit/Translator.h"

namespace kit {

using pitch::input::Device;

namespace {

// The variants a device reads, its own first; the bare hint comes after them all.
std::span<const std::string_view> variantsOf(Device device) {
  static constexpr std::string_view kMouse[] = {"mouse", "keys"};
  static constexpr std::string_view kKeyboard[] = {"keyboard", "keys"};
  static constexpr std::string_view kTouch[] = {"touch"};
  switch (device) {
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
    return entry && filled(*entry, args);
  };
  for (std::string_view variant : variantsOf(device)) {
    std::string key = std::string(hint) + "." + std::string(variant);
    if (fits(key)) return key;
  }
  std::string bare(hint);
  return fits(bare) ? bare : std::string();
}

std::string DeviceHint::KeysOf(std::string_view spec) {
  const size_t slash = spec.find('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view set = spec.substr(0, slash);
  std::vector<std::string_view> names;
  std::string_view rest = spec.substr(slash + 1);
  while (!rest.empty()) {
    const size_t plus = rest.find('+');
    const CustomInput::Control* c = CustomInput::GetControl(set, rest.substr(0, plus));
    if (c) {
      // The first key each way is the one to name; a controller's buttons are no keys to read.
      for (const auto* list : {&c->positiveKeys, &c->negativeKeys}) {
        for (const pitch::KeyCode& k : *list) {
          const std::string_view name = pitch::keys::name(k.code);
          if (name.empty() || name.starts_with("joystick")) continue;
          names.push_back(name);
          break;
        }
      }
    }
    rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
  }
  if (names.empty()) return {};
  if (std::all_of(names.begin(), names.end(), isArrow)) return Translator::Text("keys.arrows");
  std::string out;
  for (std::string_view name : names) {
    if (!out.empty()) out += "/";
    for (char ch : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return out;
}

void DeviceHint::Refresh() {
  deviceChanges_ = pitch::input::deviceChanges();
  language_ = Translator::Language();
  std::vector<std::string> args;
  args.reserve(keys.size());
  for (const std::string& spec : keys) args.push_back(KeysOf(spec));
  const std::string key = KeyFor(hint, pitch::input::lastDevice(), args);

  pitch::GameObject* target = label ? label.get() : gameObject();
  if (key.empty()) {
    if (label && target->activeSelf()) target->setActive(false);
    shown_ = true;
    return;
  }
  auto* text = target->getComponent<pitch::ui::Text>();
  if (!text) text = target->getComponentInChildren<pitch::ui::Text>(true);
  if (text) text->text = Translator::Text(key, args);
  if (label && !target->activeSelf()) target->setActive(true);
  shown_ = true;
}

void DeviceHint::lateUpdate() {
  if (!shown_ || deviceChanges_ != pitch::input::deviceChanges() || language_ != Translator::Language()) Refresh();
}

void DeviceHint::reflect([[maybe_unused]] pitch::TypeBuilder<DeviceHint>& t) {
  t.field("hint", &DeviceHint::hint);
  t.field("keys", &DeviceHint::keys);
  t.field("label", &DeviceHint::label);
  t.handler("Refresh", &DeviceHint::Refresh);
}

}  // namespace kit
