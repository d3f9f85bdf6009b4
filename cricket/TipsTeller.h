#pragma once
// Shows "Tip : " and one of its tips, drawn at random, each time it is enabled; a tip that names an
// entry of the game's text table shows that entry in the player's language.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace cricket {

class TipsTeller : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<TipsTeller>& t);
  std::vector<std::string> s;

  void onEnable() override;
};

}  // namespace cricket
