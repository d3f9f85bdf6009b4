#include "football/RotateSelector.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"
#include "football/Player.h"

namespace football {

using namespace pitch;

namespace {

constexpr float kMarkerHeight = 0.1f;  // above the grass
constexpr float kNameHeight = 2.4f;    // above the player's feet

}  // namespace

void RotateSelector::start() {
  coreGame = world().findObjectOfType<CoreGame>();
  // Nobody is controlled before the kick-off: no marker on the grass yet.
  showMarker(false);
  if (nameLabel) nameLabel->setActive(false);
}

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

// After everyone has moved: the marker stands at the controlled player's feet in the frame it is
// drawn, whoever moved him and whenever the control changed hands.
void RotateSelector::lateUpdate() {
  Player* p = player.get();
  showMarker(p != nullptr);
  if (!p) {
    if (nameLabel) nameLabel->setActive(false);
    return;
  }
  const Vec3 feet = p->transform()->position();
  transform()->setPosition({feet.x, feet.y + kMarkerHeight, feet.z});

  if (shownFor_.get() != p) {
    shownFor_ = p;
    nameLeft_ = nameSeconds;
    if (nameLabel) football::setText(nameLabel.get(), p->Name.empty() ? p->gameObject()->name : p->Name);
  }
  nameLeft_ -= Time::deltaTime();
  if (nameLabel) {
    // Named only in open play: a goal or a restart has its own banner and framing.
    const bool up = nameLeft_ > 0 && coreGame && coreGame->GetState() == CoreGame::InGameState::PLAYING;
    if (nameLabel->activeSelf() != up) nameLabel->setActive(up);
    if (up) placeName();
  }
}

void RotateSelector::showMarker(bool visible) {
  if (visible == markerShown_) return;
  markerShown_ = visible;
  std::vector<Renderer*> renderers;
  gameObject()->getComponentsInChildren<Renderer>(renderers, true);
  for (Renderer* r : renderers) r->setEnabled(visible);
}

void RotateSelector::placeName() {
  Camera* camera = coreGame ? coreGame->getComponent<Camera>() : nullptr;
  if (!camera || !player) return;
  const Vec3 feet = player->transform()->position();
  const Vec3 head = camera->worldToScreenPoint(feet + Vec3(0, kNameHeight, 0));
  if (head.z <= 0) return;  // behind the camera
  // Kept whole on the screen when the player runs near its edge.
  const float w = static_cast<float>(Screen::width()), margin = w * 0.12f;
  Vec2 at{math::clamp(head.x, margin, w - margin), head.y};

  // The tag hangs from its bottom edge above his head. Where that would cover the ball (a ball
  // in the air, or one beyond him as he runs onto it), it goes under his feet instead.
  auto* rect = nameLabel->getComponent<ui::RectTransform>();
  const Ball* ball = coreGame->Ball.get();
  if (rect && ball) {
    const Rect r = rect->screenRect();
    const Vec3 b = camera->worldToScreenPoint(ball->transform()->position());
    const float room = r.height * 0.5f;  // the ball's own size and a little air
    auto covers = [&](Vec2 bottom) {
      return b.z > 0 && b.x > bottom.x - r.width / 2 - room && b.x < bottom.x + r.width / 2 + room &&
             b.y > bottom.y - room && b.y < bottom.y + r.height + room;
    };
    if (covers(at)) {
      const Vec3 below = camera->worldToScreenPoint(feet);
      const Vec2 under{at.x, below.y - r.height - room};
      if (!covers(under)) at = under;
    }
  }
  football::placeOnScreen(nameLabel.get(), at);
}

void RotateSelector::reflect([[maybe_unused]] pitch::TypeBuilder<RotateSelector>& t) {
  t.field("speedRotation", &RotateSelector::speedRotation);
  t.field("player", &RotateSelector::player);
  t.field("coreGame", &RotateSelector::coreGame);
  t.field("nameLabel", &RotateSelector::nameLabel);
  t.field("nameSeconds", &RotateSelector::nameSeconds);
}

}  // namespace football
