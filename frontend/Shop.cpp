#include "frontend/Shop.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureGen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/BallSkin.h"
#include "frontend/Ball_selection.h"
#include "frontend/Coins.h"
#include "frontend/MenuCommon.h"
#include "frontend/ShopNotice.h"
#include "kit/TranslatableTextMesh.h"

namespace frontend {

void Shop::reflect(pitch::TypeBuilder<Shop>& t) {
  t.field("Price", &Shop::Price);
  t.field("MyBuyBtn", &Shop::MyBuyBtn);
  t.field("MySelectBtn", &Shop::MySelectBtn);
  t.field("MyUSeButton", &Shop::MyUSeButton);
  t.field("NewTexture", &Shop::NewTexture);
  t.field("ActualMaterial", &Shop::ActualMaterial);
  t.field("UsingSprite", &Shop::UsingSprite);
  t.field("TotalPrice", &Shop::TotalPrice);
  t.field("NotEnough", &Shop::NotEnough);
  t.field("InUseLabel", &Shop::InUseLabel);
  t.handler("Buy", &Shop::Buy);
  t.handler("UseBall", &Shop::UseBall);
}

bool Shop::bought() const { return pitch::Settings::getInt(gameObject()->name) == 1; }

bool Shop::inUse() const { return NewTexture && ActualMaterial && ActualMaterial->mainTexture() == NewTexture; }

pitch::TexturePtr Shop::previewTexture() {
  // A preview is a mesh in the world or a picture in the menu; either way its material holds
  // the texture the ball will wear.
  if (auto* renderer = getComponent<pitch::Renderer>(); renderer && renderer->sharedMaterial)
    return renderer->sharedMaterial->mainTexture();
  if (auto* picture = getComponent<pitch::ui::Image>(); picture && picture->material)
    return picture->material->mainTexture();
  return nullptr;
}

void Shop::start() {
  if (bought()) show(MyBuyBtn, false);
  NewTexture = previewTexture();
}

void Shop::onEnable() {
  // The first showing comes before start: the preview's texture is needed already to tell
  // whether this ball is the one in use.
  if (!NewTexture) NewTexture = previewTexture();
  showUseButton();
  if (inUse())
    if (pitch::GameObject* select = MySelectBtn.get())
      if (auto* selection = select->getComponent<Ball_selection>()) selection->Selected();
  if (pitch::ui::Text* label = TotalPrice.get()) label->text = std::to_string(coins::balance());
}

void Shop::showUseButton() {
  pitch::GameObject* button = MyUSeButton.get();
  auto* image = button ? button->getComponent<pitch::ui::Image>() : nullptr;
  if (!image) return;
  auto* label = button->getComponentInChildren<kit::TranslatableText>(true);
  if (!idleKnown_) {
    idleSprite_ = image->sprite();
    if (label) idleLabel_ = label->value;
    idleKnown_ = true;
  }
  const bool used = inUse();
  image->setSprite(used && UsingSprite ? UsingSprite : idleSprite_);
  if (label && InUseLabel.index >= 0) {
    label->value = used ? InUseLabel : idleLabel_;
    label->Refresh();
  }
}

void Shop::Buy() {
  const int balance = coins::balance();
  if (balance >= Price && !bought()) {
    coins::set(pitch::math::subtractSaturated(balance, Price));  // a price below zero pays
    pitch::Settings::setInt(gameObject()->name, 1);
    pitch::log::info("bought {} for {} coins", gameObject()->name, Price);
    if (pitch::ui::Text* label = TotalPrice.get()) label->text = std::to_string(coins::balance());
  } else if (!bought()) {
    if (ShopNotice* notice = NotEnough.get())
      notice->Show({std::to_string(pitch::math::subtractSaturated(Price, balance)), std::to_string(Price)});
  }
  if (bought()) show(MyBuyBtn, false);
}

void Shop::UseBall() {
  // Only a ball the player owns (or a free one) can be put in use.
  if (!bought() && Price > 0) return;
  if (!NewTexture) NewTexture = previewTexture();
  if (!ActualMaterial || !NewTexture) return;
  ActualMaterial->setMainTexture(NewTexture);
  BallSkin::remember(NewTexture);
  if (pitch::GameObject* select = MySelectBtn.get())
    if (auto* selection = select->getComponent<Ball_selection>()) selection->Selected();
  // Every use button of the shop shows at once which ball is now in use.
  std::vector<Shop*> items;
  world().findObjectsOfType(items);
  for (Shop* item : items) item->showUseButton();
}

}  // namespace frontend
