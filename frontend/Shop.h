#pragma once
// One ball of the ball shop, on the ball's preview object (whose renderer wears that ball's
// texture). A ball is bought once with coins, its settings key (the preview object's name) then
// reads 1, and putting it in use gives its texture to the match ball's material, which every
// scene's match ball shares; the choice is stored under "BallInUse" so it outlasts the game.
//
// The shop also says what happened: the balance label shows what is left as soon as a ball is
// bought (not only when the shop opens again, which would show coins the player no longer has),
// a purchase the coins do not cover shows `NotEnough` with how many are missing, and the use
// button of the ball in use reads `InUseLabel` instead of its own word.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "kit/Translator.h"

namespace pitch::ui {
class Text;
}

namespace frontend {

class ShopNotice;

class Shop : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Shop>& t);
  int Price = 0;
  pitch::Ref<pitch::GameObject> MyBuyBtn;
  pitch::Ref<pitch::GameObject> MySelectBtn;  // carries the Ball_selection of this ball
  pitch::Ref<pitch::GameObject> MyUSeButton;
  pitch::TexturePtr NewTexture;       // taken from the preview
  pitch::MaterialPtr ActualMaterial;  // the match ball's, shared by every item
  pitch::SpritePtr UsingSprite;       // the use button's look while this ball is in use
  pitch::Ref<pitch::ui::Text> TotalPrice;
  pitch::Ref<ShopNotice> NotEnough;  // optional
  kit::Translatable InUseLabel;      // optional: the use button's word while this ball is in use

  void start() override;
  void onEnable() override;

  void Buy();
  void UseBall();

  bool bought() const;
  bool inUse() const;

 private:
  pitch::TexturePtr previewTexture();
  void showUseButton();
  pitch::SpritePtr idleSprite_;  // the use button's own look, restored when another ball is in use
  kit::Translatable idleLabel_;  // and its own word
  bool idleKnown_ = false;
};

}  // namespace frontend
