// The authored deliveries and hits of the real cricket scene, flown by the real physics: each
// delivery's best strike windows hold the moment the ball actually reaches the bat, a delivery
// marked to hit the stumps reaches them at its wicket time and no other does, and every hit of the
// table goes where its name says (over the rope, along the ground to it, to a fielder on the
// bounce, or into a catcher's hands).

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cricket/OnHitByBallAnimate.h"
#include "cricket/Pitch.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/CricketScene.h"

using namespace cricket;
using crickettest::CricketScene;
using HT = HitData::HitType;

namespace {

constexpr float kBatPlane = 1.3f;  // z of the bat's contact point
constexpr float kRope = 44.0f;     // the rope, about the pitch's middle at (0, 10); the boards stand just beyond
constexpr float kBoardTop = 1.0f;

struct Flight {
  std::vector<double> t;
  std::vector<pitch::Vec3> p;
  // Time the path crosses z = plane (interpolated between steps), or -1.
  double crossing(float plane, pitch::Vec3* where = nullptr) const {
    for (size_t i = 1; i < p.size(); ++i)
      if ((p[i - 1].z - plane) * (p[i].z - plane) <= 0 && p[i - 1].z != p[i].z) {
        const double k = (plane - p[i - 1].z) / (p[i].z - p[i - 1].z);
        if (where) *where = p[i - 1] + (p[i] - p[i - 1]) * static_cast<float>(k);
        return t[i - 1] + (t[i] - t[i - 1]) * k;
      }
    return -1;
  }
};

// "HideBall <name>" of an object that reacts to the ball: a fielder.
bool isFielder(CricketScene& s, const std::string& contact) {
  if (contact.rfind("HideBall ", 0) != 0) return false;
  pitch::GameObject* go = s.world().find(contact.substr(9));
  return go && go->getComponent<cricket::OnHitByBallAnimate>();
}

float fromMiddle(pitch::Vec3 v) { return std::hypot(v.x, v.z - 10); }

// Steps one physics step per frame while the ball is in play, up to `seconds`.
Flight fly(CricketScene& s, double seconds) {
  Flight f;
  Ball1* ball = s.gm()->ball.get();
  const double start = s.now();
  f.t.push_back(0);
  f.p.push_back(ball->transform()->position());
  while (s.now() - start < seconds && ball->gameObject()->activeSelf()) {
    s.world().frame(0.01);
    f.t.push_back(s.now() - start);
    f.p.push_back(ball->transform()->position());
  }
  return f;
}

// The first contacts the ball reported since the log was cleared, as "<tag> <name>".
std::vector<std::string> contacts() {
  std::vector<std::string> out;
  for (const pitch::LogLine& l : pitch::log::lines())
    if (l.text.rfind("hit ", 0) == 0) out.push_back(l.text.substr(4));
  return out;
}

class Flights : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.loaded());
    s.world().clock().fixedDeltaTime = 0.01f;
  }
  Flight bowl(Pitch& p) {
    Ball1* ball = s.gm()->ball.get();
    ball->gameObject()->setActive(true);
    p.Execute(*ball);
    return fly(s, 2.5);
  }
  CricketScene s;
};

}  // namespace

TEST_F(Flights, EveryDeliveryMeetsTheBatInsideItsBestWindowsAndTheStumpsOnlyWhenItShould) {
  std::vector<Pitch>& pitches = s.gm()->pitchData->pitches;
  ASSERT_GE(pitches.size(), 8u);
  int wicketBalls = 0;
  for (Pitch& p : pitches) {
    SCOPED_TRACE(p.name);
    const Flight f = bowl(p);
    pitch::Vec3 atBat, atStumps;
    const double arrive = f.crossing(kBatPlane, &atBat);
    const double stumps = f.crossing(0.0f, &atStumps);
    ASSERT_GT(arrive, 0) << "the ball never reached the bat";
    EXPECT_GT(atBat.y, 0.1f);
    EXPECT_LT(atBat.y, 1.4f) << "out of reach of the bat";
    // The first window listed for each side is the best shot; it brackets the arrival.
    std::map<Pitch::StrikeType, const Pitch::StrikeTime*> best;
    for (const Pitch::StrikeTime& w : p.strikeTimes)
      if (!best.count(w.onInputType)) best[w.onInputType] = &w;
    ASSERT_FALSE(best.empty());
    for (const auto& [side, w] : best) {
      EXPECT_LE(std::min(w->time.min, w->time.max), arrive) << "side " << static_cast<int>(side);
      EXPECT_GE(std::max(w->time.min, w->time.max), arrive) << "side " << static_cast<int>(side);
    }
    for (const Pitch::StrikeTime& w : p.strikeTimes) {
      const float hi = std::max(w.time.min, w.time.max);
      EXPECT_LT(std::fabs((w.time.min + w.time.max) / 2 - arrive), 0.2) << "a window far from the ball";
      // Runs land 2 s after the hit and an out 1.7 s after it: both before the 3 s end of the
      // delivery, so they count for this ball.
      if (HitData::outcomeOf(w.hitType) == HitData::Outcome::Out)
        EXPECT_LE(hi, 1.25f);
      else
        EXPECT_LE(hi, 0.95f);
      if (p.hitsWicket) {
        EXPECT_LT(hi, p.hitsWicketAtTime) << "a hit after the stumps are broken";
      }
    }
    const bool throughStumps = stumps > 0 && std::fabs(atStumps.x) < 0.12f && atStumps.y < 0.72f;
    EXPECT_EQ(throughStumps, p.hitsWicket) << "at the stumps: x " << atStumps.x << ", y " << atStumps.y;
    if (p.hitsWicket) {
      ++wicketBalls;
      EXPECT_NEAR(p.hitsWicketAtTime, stumps, 0.04);
    }
    for (const pitch::Vec3& q : f.p) ASSERT_GT(q.y, 0.0f) << "through the floor";
  }
  EXPECT_GE(wicketBalls, 2);
}

TEST_F(Flights, EveryHitGoesWhereItsNameSays) {
  HitData* table = s.gm()->hitdata.get();
  ASSERT_EQ(table->hits.size(), 14u);
  Ball1* ball = s.gm()->ball.get();
  for (int i = 0; i < 14; ++i) {
    const HT type = static_cast<HT>(i);
    pitch::log::clear();
    ball->gameObject()->setActive(true);
    table->hits[static_cast<size_t>(i)].ExecuteForceOnly(*ball);
    EXPECT_TRUE(ball->transform()->position() == table->transform()->position());
    const Flight f = fly(s, 6);
    const std::vector<std::string> hits = contacts();
    std::string path;
    for (const std::string& h : hits) path += h + "; ";
    SCOPED_TRACE(std::string(HitData::nameOf(type)) + ": " + path);
    ASSERT_FALSE(hits.empty()) << "the ball touched nothing";
    // Where the path first leaves the field, if it does.
    float ropeHeight = -1;
    for (const pitch::Vec3& q : f.p)
      if (fromMiddle(q) > kRope) {
        ropeHeight = q.y;
        break;
      }
    const bool fielder = isFielder(s, hits.back());
    switch (HitData::outcomeOf(type)) {
      case HitData::Outcome::Six:
        EXPECT_GT(ropeHeight, kBoardTop) << "not over the rope on the full";
        break;
      case HitData::Outcome::Four:
        EXPECT_GE(ropeHeight, 0.0f) << "did not reach the rope";
        EXPECT_LT(ropeHeight, kBoardTop) << "over the boards";
        break;
      case HitData::Outcome::Three:
      case HitData::Outcome::Two:
        EXPECT_TRUE(fielder) << "ended at " << hits.back();
        EXPECT_LT(ropeHeight, 0.0f) << "reached the rope";
        EXPECT_EQ(hits.front().rfind("Untagged Ground", 0), 0u) << "fielded on the full: " << hits.front();
        break;
      case HitData::Outcome::Out:
        EXPECT_TRUE(fielder) << "ended at " << hits.back();
        EXPECT_EQ(hits.size(), 1u) << "bounced before the catch: " << hits.front();
        break;
      case HitData::Outcome::Miss:
        ADD_FAILURE();
        break;
    }
  }
}
