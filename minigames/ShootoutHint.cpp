#include "minigames/ShootoutHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/LastDevice.h"
#include "engine/ui/Text.h"
#include "kit/DeviceHint.h"
#include "minigames/My_ballkick.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/penalty/KeeperMover.h"

namespace minigames {

void ShootoutHint::reflect(pitch::TypeBuilder<ShootoutHint>& t) {
  t.field("kickText", &ShootoutHint::kickText);
  t.field("keepText", &ShootoutHint::keepText);
  t.field("backing", &ShootoutHint::backing);
}

void ShootoutHint::update() {
  // Whose turn it is by who has the keeper: the turn changes hands two seconds after a kick.
  const penalty::KeeperMover* mover = penalty::KeeperMover::current();
  const int count = SimpleMatchLogic::_count;
  int mode = count >= 10 ? 2 : (mover && !mover->computerControl ? 1 : 0);
  // From the player's swipe, or once the computer's kick is decided, until the next turn there
  // is nothing to do: no line.
  if ((mode == 0 && (count % 2 != 0 || My_ballkick::kick)) || (mode == 1 && count % 2 == 0)) mode = 2;
  const int language = kit::Translator::Language();
  const uint32_t devices = pitch::input::deviceChanges();
  if (mode == shown_ && language == shownLanguage_ && devices == shownDevices_) return;
  shown_ = mode;
  shownLanguage_ = language;
  shownDevices_ = devices;
  // The game table's lines speak to the device in use (a pad's stick, the keys, a finger).
  auto line = [](const kit::Translatable& t, const char* key, const std::vector<std::string>& keys,
                 const std::vector<std::string>& padKeys) {
    return t.index >= 0 ? t.str() : kit::DeviceHint::TextFor(key, keys, padKeys);
  };
  if (auto* text = getComponent<pitch::ui::Text>())
    text->text = mode == 0   ? line(kickText, "shootout.yourKick", {}, {"Penalty/AimX+AimY"})
                 : mode == 1 ? line(keepText, "shootout.yourSave", {"Penalty/Keeper"}, {})
                             : "";
  if (pitch::GameObject* b = backing.get()) b->setActive(mode != 2);
}

}  // namespace minigames
