#pragma once
// A label that shows a text kept in the settings store (a chosen team's name), read every frame
// so it follows the pickers; a number (the coin balance) shows as its decimal text. With a
// `tablePrefix` ("team.") a stored id shows as the text table's entry for prefix + id in the
// player's language ("Germany" reads "Alemania"), the id itself where the table has none; the
// stored value stays as it is.

#include <string>

#include "engine/core/Component.h"

namespace frontend {

class SettingLabel : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<SettingLabel>& t);
  std::string key;
  std::string fallback;  // shown while the key is empty
  std::string tablePrefix;
  bool upperCase = true;

  void update() override;
  // What the label shows for a stored value.
  std::string shown(const std::string& value) const;

 private:
  std::string last_ = "\x01";
  int language_ = -1;
};

}  // namespace frontend
