/*
 * Checks how cameras map between world, viewport and screen, and which camera counts as the main
 * one. The parameterised tests run at two screen sizes with different aspect ratios: one sends
 * points to the screen and back, the other compares with projections worked out by hand. The
 * screen size is shared by the process, so the fixture sets it before each test and puts a
 * standard size back afterwards. The main camera test needs no fixture and builds its own worlds.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace pitch;

namespace {

struct ScreenSize {
  int w, h;
};

class RenderCamera : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override { Screen::setSize(GetParam().w, GetParam().h); }
  void TearDown() override { Screen::setSize(1280, 720); }

  // The camera is off the origin and turned on two axes, so a swapped axis or a forgotten
  // translation cannot cancel out in a round trip.
  Camera* makeCamera(bool ortho) {
    GameObject* go = w.createObject("cam");
    go->transform()->setPosition({3, 4, -8});
    go->transform()->setRotation(Quat::euler(20, -15, 0));
    auto* c = go->addComponent<Camera>();
    c->orthographic = ortho;
    c->orthographicSize = 6;
    c->fieldOfView = 55;
    return c;
  }

  World w;
};

// Removes from the offset its part along the ray and measures what remains. This needs a direction
// of length 1. For a ray from the origin along z and the point (3, 4, 9), the rest is (3, 4, 0)
// and the distance 5.
float distanceToRay(const Ray& r, Vec3 p) {
  const Vec3 d = p - r.origin;
  return (d - r.direction * Vec3::dot(d, r.direction)).magnitude();
}

}  // namespace

TEST_P(RenderCamera, ScreenPointsAndRaysRoundTrip) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* c = makeCamera(ortho);
    const Transform* t = c->transform();
    const Vec3 points[] = {t->position() + t->forward() * 10,
                           t->position() + t->forward() * 5 + t->right() * 1.5f,
                           t->position() + t->forward() * 30 - t->up() * 4 + t->right() * -6,
                           {2, 0.5f, 3}};
    for (const Vec3& p : points) {
      const Vec3 s = c->worldToScreenPoint(p);
      EXPECT_TRUE(c->screenToWorldPoint(s) == p || Vec3::distance(c->screenToWorldPoint(s), p) < 1e-3f)
          << p.x << " " << p.y << " " << p.z;
      // The depth is dropped here, so the ray must pass through the point without knowing how far
      // away it is.
      const Ray ray = c->screenPointToRay({s.x, s.y});
      EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
      EXPECT_LT(distanceToRay(ray, p), 2e-3f);
      EXPECT_GT(Vec3::dot(p - ray.origin, ray.direction), 0) << "the point lies ahead on the ray";
      const Vec3 vp = c->worldToViewportPoint(p);
      EXPECT_LT(Vec3::distance(c->viewportToWorldPoint(vp), p), 1e-3f);
    }
    const Vec3 centre = c->worldToScreenPoint(t->position() + t->forward() * 10);
    EXPECT_NEAR(centre.x, GetParam().w / 2.0f, 1e-2f);
    EXPECT_NEAR(centre.y, GetParam().h / 2.0f, 1e-2f);
    // The z of a screen point is the distance ahead of the camera in world units, which is what
    // lets screenToWorldPoint undo the projection.
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    w.destroy(c->gameObject());
    w.frame(0.016);
  }
}

TEST_P(RenderCamera, KnownProjections) {
  const float W = static_cast<float>(GetParam().w), H = static_cast<float>(GetParam().h), aspect = W / H;
  auto* c = w.createObject("cam")->addComponent<Camera>();
  c->fieldOfView = 90;
  // With a 90 degree view a point as far up as it is ahead sits on the top edge.
  Vec3 s = c->worldToScreenPoint({0, 10, 10});
  EXPECT_NEAR(s.y, H, 1e-2f);
  s = c->worldToScreenPoint({10, 0, 10});
  // Ten units ahead the view is 10 * aspect wide to each side, so x = 10 lies 1 / aspect of the
  // way from the centre to the edge. At 1280x720 that is (0.5625 + 1) / 2 * 1280 = 1000.
  EXPECT_NEAR(s.x, (1 / aspect + 1) / 2 * W, 1e-2f);

  c->orthographic = true;
  // The size is half the visible height, so y = 5 sits on the top edge whatever its depth.
  c->orthographicSize = 5;
  s = c->worldToScreenPoint({0, 5, 3});
  EXPECT_NEAR(s.y, H, 1e-2f);
  EXPECT_NEAR(s.z, 3, 1e-5f);
  const Ray r = c->screenPointToRay({0, 0});
  EXPECT_TRUE(r.direction == Vec3::forward()) << "orthographic rays are parallel";
  EXPECT_NEAR(r.origin.x, -5 * aspect, 1e-3f);

  c->orthographic = false;
  c->rect = {0.5f, 0, 0.5f, 1};
  s = c->worldToScreenPoint({0, 0, 10});
  // The rectangle starts at half the width and is half as wide, so its centre is at 0.5 + 0.25 =
  // 0.75 of the screen: 960 of 1280.
  EXPECT_NEAR(s.x, 0.75f * W, 1e-2f) << "the right half of the screen";
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderCamera, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 600}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                           return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

TEST(RenderCameraMain, PrefersTheMainCameraTagThenTheFirstEnabled) {
  World w;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = w.createObject("first")->addComponent<Camera>();
  auto* second = w.createObject("second")->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  second->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), second);
  // The tag does not save a disabled camera, and an inactive object rules its camera out as well.
  second->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  std::vector<Camera*> all;
  second->setEnabled(true);
  Camera::allCameras(all);
  EXPECT_EQ(all, std::vector<Camera*>{second});
  {
    // While this newer world lives, main() answers from it. When the block ends and destroys it,
    // the answer goes back to the cameras of w.
    World other;  // another world's cameras are not this world's
    other.createObject("elsewhere")->addComponent<Camera>()->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main()->gameObject()->name, "elsewhere");
  }
  EXPECT_EQ(Camera::main(), second);
}
