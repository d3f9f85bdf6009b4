/*
 * Runs a looping five-second kit change from a single timer, using two figures whose suit and skin
 * materials are faded separately. start() must build both figures before it can fetch those
 * materials and hide the back one. update() then picks a phase by the timer, and both figures read
 * the same indexTeam until the cycle ends and moves it on.
 */
#include "football/MenuPlayerFadeControl.h"

#include <algorithm>
#include <string>

#include "art/FigureBuilder.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/TextureGen.h"

namespace football {

namespace {

// A null material is skipped, so a missing figure needs no checks in the callers.
void setLook(const pitch::MaterialPtr& m, bool transparent, float alpha) {
  if (!m) return;
  m->mode = transparent ? pitch::RenderMode::Transparent : pitch::RenderMode::Opaque;
  m->setColor("_Color", {1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)});
}

art::FigureBuilder* figureOf(pitch::GameObject* go) {
  return go ? go->getComponentInChildren<art::FigureBuilder>(true) : nullptr;
}

}  // namespace

const char* MenuPlayerFadeControl::team(int i) {
  static const char* order[kTeamCount] = {"Argentina", "EEUU",  "England", "France",
                                          "Germany",   "Italy", "Spain",   "Brazil"};
  // The double modulo keeps negative indexes in range: -1 gives -1 + 8 = 7, "Brazil".
  return order[((i % kTeamCount) + kTeamCount) % kTeamCount];
}

void MenuPlayerFadeControl::reflect([[maybe_unused]] pitch::TypeBuilder<MenuPlayerFadeControl>& t) {
  t.field("backGuy", &MenuPlayerFadeControl::backGuy);
  t.field("alpha", &MenuPlayerFadeControl::alpha);
  t.field("timer", &MenuPlayerFadeControl::timer);
  t.field("indexTeam", &MenuPlayerFadeControl::indexTeam);
}

pitch::TexturePtr MenuPlayerFadeControl::currentTexture() const {
  return pitch::textures::get(std::string("Textures/player_") + team(indexTeam) + "_texture");
}

// Puts the back figure one unit behind the front one at alpha 0, ready for its next step forward.
void MenuPlayerFadeControl::placeBackGuy() {
  pitch::GameObject* back = backGuy.get();
  if (!back) return;
  const pitch::Transform* t = transform();
  back->transform()->setPosition(t->position() - t->forward() * 1.0f);
  setLook(backSuit_, true, 0);
  setLook(backSkin_, true, 0);
}

void MenuPlayerFadeControl::start() {
  if (art::FigureBuilder* f = figureOf(gameObject())) {
    f->build();
    frontSuit_ = f->suitMaterial();
    frontSkin_ = f->skinMaterialInUse();
  }
  if (art::FigureBuilder* f = figureOf(backGuy.get())) {
    f->build();
    backSuit_ = f->suitMaterial();
    backSkin_ = f->skinMaterialInUse();
  }
  // Named materials outlive the menu; a visit that left mid-fade must not carry it over.
  setLook(frontSuit_, false, 1);
  setLook(frontSkin_, false, 1);
  alpha = 1;
  timer = 0;
  placeBackGuy();
}

void MenuPlayerFadeControl::update() {
  const float dt = pitch::Time::deltaTime();
  timer += dt;
  if (timer >= 3 && timer < 4) {
    if (backSuit_) backSuit_->setMainTexture(currentTexture());
    alpha = std::max(0.0f, alpha - dt);
    setLook(frontSuit_, true, alpha);
    setLook(frontSkin_, true, alpha);
    // At one unit per second, this one-second phase closes roughly the gap that placeBackGuy()
    // set.
    if (pitch::GameObject* back = backGuy.get())
      back->transform()->setPosition(back->transform()->position() + transform()->forward() * dt);
    setLook(backSuit_, true, 1 - alpha);
    setLook(backSkin_, true, 1 - alpha);
  } else if (timer >= 4 && timer < 5) {
    // The swap comes while the front figure is almost invisible, and the flag limits it to once
    // per cycle.
    if (!frontTextured_ && frontSuit_) frontSuit_->setMainTexture(currentTexture());
    frontTextured_ = true;
    alpha = std::min(1.0f, alpha + dt);
    setLook(frontSuit_, true, alpha);
    setLook(frontSkin_, true, alpha);
  } else if (timer >= 5) {
    setLook(frontSuit_, false, 1);
    setLook(frontSkin_, false, 1);
    // Frame steps rarely add up to exactly one second, so alpha is set outright.
    alpha = 1;
    timer = 0;
    frontTextured_ = false;
    // Index 7 wraps to 0.
    indexTeam = (indexTeam + 1) % kTeamCount;
    placeBackGuy();
  }
}

}  // namespace football
