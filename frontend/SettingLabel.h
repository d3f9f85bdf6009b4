#pragma once
// A label that shows a text kept in the settings store (a chosen team's name), read every frame
// so it follows the pickers; a number (the coin balance) shows as its decimal text. `aliases`
// turn stored names into shown ones ("EEUU=USA").

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace frontend {

class SettingLabel : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<SettingLabel>& t);
  std::string key;
  std::string fallback;  // shown while the key is empty
  std::vector<std::string> aliases;
  bool upperCase = true;

  void update() override;
  // What the label shows for a stored value.
  std::string shown(const std::string& value) const;

 private:
  std::string last_ = "\x01";
};

}  // namespace frontend
