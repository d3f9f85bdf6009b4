#pragma once
// The menu's decorative player cycles through the team kits: every five seconds a second model
// steps out from behind it in the next kit while the front model fades out, then the front model
// fades back in wearing that kit.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace football {

class MenuPlayerFadeControl : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<MenuPlayerFadeControl>& t);
  pitch::Ref<pitch::GameObject> backGuy;
  float alpha = 1;
  float timer = 0;
  int indexTeam = 1;

  void start() override;
  void update() override;

  // The cycle's team order; the pickers do not offer "Spain", the menu does.
  static constexpr int kTeamCount = 8;
  static const char* team(int i);

 private:
  void placeBackGuy();
  pitch::TexturePtr currentTexture() const;
  pitch::MaterialPtr frontSuit_, frontSkin_, backSuit_, backSkin_;
  bool frontTextured_ = false;
};

}  // namespace football
