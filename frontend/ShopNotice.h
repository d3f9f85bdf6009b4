#pragma once
// A short notice over the shop, shown for a few seconds when a purchase cannot be made: the
// texts under it that translate are filled with the arguments it is shown with (what is missing),
// and a tap on it, or the time running out, puts it away.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace frontend {

class ShopNotice : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<ShopNotice>& t);
  float seconds = 4;  // real time it stays

  void Show(const std::vector<std::string>& args);
  void Hide();
  void update() override;

 private:
  float left_ = 0;
};

}  // namespace frontend
