#include "football/RotateSelector.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/Player.h"

namespace football {

using namespace pitch;

void RotateSelector::start() { coreGame = world().findObjectOfType<CoreGame>(); }

void RotateSelector::update() {
  if (!coreGame || !coreGame->Ball) return;
  const float h = coreGame->Ball->fHorizontal;
  const float v = coreGame->Ball->fVertical;
  if (h == 0 && v == 0) return;
  // Stick directions are the camera's: right is screen right, up is away from the viewer.
  const Transform* cam = coreGame->transform();
  Transform* t = transform();
  const Vec3 p = t->position();
  Vec3 aim = p + cam->right() * h + cam->forward() * v;
  aim.y = p.y;
  t->lookAt(aim, Vec3::up());
  t->rotate(Vec3(90, 180, 0));
}

void RotateSelector::reflect([[maybe_unused]] pitch::TypeBuilder<RotateSelector>& t) {
  t.field("speedRotation", &RotateSelector::speedRotation);
  t.field("player", &RotateSelector::player);
  t.field("coreGame", &RotateSelector::coreGame);
}

}  // namespace football
