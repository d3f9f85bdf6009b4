/*
 * Follows one pointer gesture through press, hold and release. A press records the start and makes
 * the copy, a hold moves the original through the main camera, and a release measures the distance
 * and may destroy the copy. mouseStart and lineTmp carry the gesture from one update to the next.
 */
#include "frontend/GameManager.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace frontend {

using pitch::Vec3;

void GameManager::reflect(pitch::TypeBuilder<GameManager>& t) {
  t.field("lineInitial", &GameManager::lineInitial);
  t.field("lineTmp", &GameManager::lineTmp);
  t.field("mouseStart", &GameManager::mouseStart);
  t.field("mouseEnd", &GameManager::mouseEnd);
  t.field("hSliderValue", &GameManager::hSliderValue);
}

void GameManager::start() { pitch::Physics::ignoreLayerCollision(kLineLayer, kLineLayer, true); }

void GameManager::update() {
  const pitch::Vec2 pointer = pitch::Input::mousePosition();
  if (pitch::Input::getMouseButtonDown(0)) {
    mouseStart = {pointer.x, pointer.y, 0};
    if (pitch::GameObject* line = lineInitial.get())
      lineTmp = world().instantiate(line, {pointer.x, pointer.y, kDepth}, pitch::Quat::identity());
  }
  if (pitch::Input::getMouseButtonUp(0)) {
    mouseEnd = {pointer.x, pointer.y, 0};
    // Measured in screen pixels: (100, 100) to (112, 116) is exactly 20 and keeps the copy, while
    // (100, 100) to (130, 100) is 30 and removes it.
    if (Vec3::distance(mouseEnd, mouseStart) > kDragPixels)
      if (pitch::GameObject* tmp = lineTmp.get()) world().destroy(tmp);
  }
  // Needs a copy in lineTmp and a main camera; lacking either, the original stays put.
  if (pitch::Input::getMouseButton(0) && lineTmp)
    if (pitch::GameObject* line = lineInitial.get())
      if (pitch::Camera* cam = pitch::Camera::main())
        line->transform()->setPosition(cam->screenToWorldPoint({pointer.x, pointer.y, kDepth}));
}

}  // namespace frontend
