#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace pitch;

namespace {
void expectVec(Vec3 got, Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST(Math, EulerAppliesZThenXThenY) {
  struct Case {
    Vec3 euler, v, want;
  } cases[] = {
      {{90, 0, 0}, Vec3::forward(), {0, -1, 0}},  // pitch down
      {{0, 90, 0}, Vec3::forward(), {1, 0, 0}},   // turn right
      {{0, 0, 90}, Vec3::right(), {0, 1, 0}},     // roll left
      {{90, 90, 0}, Vec3::forward(), {0, -1, 0}},
      {{0, 90, 90}, Vec3::right(), {0, 1, 0}},  // z first: right -> up, y then leaves up alone
      {{90, 0, 90}, Vec3::right(), {0, 0, 1}},  // right -> up -> forward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    expectVec(Quat::euler(c.euler) * c.v, c.want);
  }
}

TEST(Math, EulerAnglesRoundTripIntoZeroTo360) {
  const Vec3 cases[] = {{30, 45, 60}, {-30, 10, 0}, {0, 270, 0}, {10, -170, 35}, {80, 20, -40}};
  for (Vec3 e : cases) {
    const Quat q = Quat::euler(e);
    const Vec3 back = q.eulerAngles();
    EXPECT_GE(back.x, 0);
    EXPECT_LT(back.x, 360);
    EXPECT_GE(back.y, 0);
    EXPECT_LT(back.y, 360);
    EXPECT_NEAR(Quat::angle(Quat::euler(back), q), 0, 1e-2f);
  }
  expectVec(Quat::euler(-30, 0, 0).eulerAngles(), {330, 0, 0}, 1e-3f);
}

TEST(Math, LookRotation) {
  expectVec(Quat::lookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0}, 1e-3f);
  expectVec(Quat::lookRotation({0, 0, -1}) * Vec3::forward(), {0, 0, -1});
  const Quat q = Quat::lookRotation({0, 0, 1}, {1, 0, 0});  // up tilted to the right
  expectVec(q * Vec3::up(), {1, 0, 0});
  expectVec(Quat::lookRotation({0, 1, 0}) * Vec3::forward(), {0, 1, 0});  // straight up stays usable
}

TEST(Math, AngleBetweenVectors) {
  EXPECT_NEAR(Vec3::angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
  EXPECT_NEAR(Vec3::angle({1, 0, 0}, {-1, 0, 0}), 180, 1e-4);
  EXPECT_NEAR(Vec3::angle({1, 0, 0}, {2, 0, 0}), 0, 1e-2);
  EXPECT_EQ(Vec3::angle({0, 0, 0}, {1, 0, 0}), 0);
}

TEST(Math, LocalSpaceWithRotationAndNonUniformScale) {
  World w;
  Transform* parent = w.createObject("p")->transform();
  parent->setPosition({1, 2, 3});
  parent->setRotation(Quat::euler(0, 90, 0));
  parent->setLocalScale({2, 1, 1});
  expectVec(parent->transformPoint({1, 0, 0}), {1, 2, 1});
  expectVec(parent->inverseTransformPoint({1, 2, 1}), {1, 0, 0});
  expectVec(parent->transformDirection({1, 0, 0}), {0, 0, -1});  // directions ignore scale
  expectVec(parent->transformVector({1, 0, 0}), {0, 0, -2});
  expectVec(parent->inverseTransformDirection({0, 0, -1}), {1, 0, 0});
  Transform* child = w.createObject("c", parent)->transform();
  child->setLocalPosition({1, 0, 0});
  expectVec(child->position(), {1, 2, 1});
  child->setPosition({1, 2, 3});
  expectVec(child->localPosition(), {0, 0, 0});
}

TEST(Math, ScalarHelpers) {
  EXPECT_EQ(math::lerp(0, 10, 1.5f), 10);
  EXPECT_EQ(math::lerp(0, 10, -1), 0);
  EXPECT_EQ(math::lerpUnclamped(0, 10, 1.5f), 15);
  expectVec(Vec3::lerp({0, 0, 0}, {10, 0, 0}, 2), {10, 0, 0});
  expectVec(Vec3::lerpUnclamped({0, 0, 0}, {10, 0, 0}, 2), {20, 0, 0});
  EXPECT_FLOAT_EQ(math::inverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(math::moveTowards(0, 10, 3), 3);
  EXPECT_EQ(math::moveTowards(9, 10, 3), 10);
  EXPECT_EQ(math::moveTowards(0, -10, 3), -3);
  expectVec(Vec3::moveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4});
  expectVec(Vec3::moveTowards({0, 0, 9}, {0, 0, 10}, 4), {0, 0, 10});
  struct {
    float t, len, want;
  } pp[] = {{0, 2, 0}, {1, 2, 1}, {2.5f, 2, 1.5f}, {3, 2, 1}, {5, 2, 1}, {4, 2, 0}};
  for (auto c : pp) EXPECT_FLOAT_EQ(math::pingPong(c.t, c.len), c.want) << c.t;
  EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20);
}

TEST(Math, SaturatedSumsStopAtTheEndsOfTheIntRange) {
  struct Case {
    int a, b, sum, difference;
  };
  const Case cases[] = {
      {5, 7, 12, -2},
      {INT_MAX - 100, 250, INT_MAX, INT_MAX - 350},
      {INT_MAX, 1, INT_MAX, INT_MAX - 1},
      {INT_MAX, -1, INT_MAX - 1, INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1},
      {INT_MIN, 1, INT_MIN + 1, INT_MIN},
      {0, INT_MIN, INT_MIN, INT_MAX},
      {-1, INT_MIN, INT_MIN, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(math::addSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(math::subtractSaturated(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }
}

TEST(Math, RoundingHalvesGoToEven) {
  struct {
    float v, want;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto c : cases) {
    EXPECT_EQ(math::round(c.v), c.want) << c.v;
    EXPECT_EQ(math::roundToInt(c.v), static_cast<int>(c.want)) << c.v;
  }
}

TEST(Math, Closeness) {
  struct {
    float a, b;
    bool close;
  } cases[] = {
      {1, 1, true},      {1, 1 + 1e-7f, true}, {1, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false},
      {0, 1e-45f, true}, {0, 1e-40f, false},   {-1, 1, false},
  };
  for (auto c : cases) EXPECT_EQ(math::approximately(c.a, c.b), c.close) << c.a << " vs " << c.b;
}

TEST(Random, RangesAndSeeding) {
  random::seed(42);
  std::set<int> ints;
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    ints.insert(random::range(0, 3));
    const float f = random::range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // the upper end is excluded
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_EQ(random::range(5, 5), 5);
  EXPECT_EQ(random::range(2.0f, 2.0f), 2.0f);

  random::seed(7);
  const float a1 = random::value();
  const int a2 = random::range(0, 1000);
  random::seed(7);
  EXPECT_EQ(random::value(), a1);
  EXPECT_EQ(random::range(0, 1000), a2);
}
