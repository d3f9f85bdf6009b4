// Who has the ball and whom the user controls, over real play: the ball never flickers between
// team-mates, and after the half-second rule the controlled player is the nearest selectable one.

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "football/GoalKeeperr.h"
#include "football/RotateSelector.h"
#include "tests/game/MatchScene.h"

using namespace football;

using matchtest::MatchScene;
using PS = Player::Player_State;
using S = CoreGame::InGameState;

namespace {

bool outfield(const pitch::GameObject* go) {
  return go && (go->compareTag("PlayerTeam1") || go->compareTag("OponentTeam"));
}

// A pass in flight, a pass, shot or keeper's throw being played, or a tackle: the moves that hand
// the ball on.
bool handingOn(MatchScene& m) {
  if (m.ball()->isPassing) return true;
  for (pitch::GameObject* k : {m.core()->goalkeeper.get(), m.core()->GoalKeeper_Opponent.get()})
    if (auto* keeper = k ? k->getComponent<GoalKeeperr>() : nullptr;
        keeper && keeper->state == GoalKeeperr::GoalKeeper_State::PASS_HAND)
      return true;
  for (int i = 0; i < 10; ++i)
    for (Player* p : {m.local(i), m.visit(i)})
      if (p->state == PS::PASSING || p->state == PS::SHOOTING || p->state == PS::TACKLE) return true;
  return false;
}

}  // namespace

TEST(Possession, TheBallNeverFlickersBetweenTeamMates) {
  int changes = 0;
  for (uint64_t seed : {1, 2, 5, 9}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    MatchScene m(seed, /*autopilot=*/true);
    ASSERT_TRUE(m.loaded());
    pitch::GameObject* last = nullptr;  // the last outfield owner
    double lastAt = -1;
    bool handedOn = false;
    for (int f = 0; f < 30 * 70; ++f) {
      m.frames(1);
      handedOn = handedOn || handingOn(m);
      pitch::GameObject* owner = m.ball()->owner.get();
      if (!outfield(owner) || owner == last) continue;
      const double now = m.world().clock().time;
      if (last && owner->tag == last->tag) {
        ++changes;
        EXPECT_TRUE(handedOn || now - lastAt >= 0.3)
            << last->name << " to " << owner->name << " " << now - lastAt << " s after the last change, frame " << f;
      }
      last = owner;
      lastAt = now;
      handedOn = false;
    }
  }
  EXPECT_GT(changes, 10) << "the ball should change hands within the sides now and then";
}

// A local player who stands clearly nearest to a ball no pass is carrying to a team-mate, and is
// kept from it by no restart, is the one the user controls once the half-second rule has had
// its turn: a passer whose pass was cut out just ahead of him included.
TEST(Possession, TheNearestPlayerToTheBallIsControlledAfterHalfASecond) {
  int checked = 0;
  for (uint64_t seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    MatchScene m(seed, /*autopilot=*/true);
    ASSERT_TRUE(m.loaded());
    Player* nearest = nullptr;
    double since = 0;
    for (int f = 0; f < 30 * 70; ++f) {
      m.frames(1);
      const double now = m.world().clock().time;
      Ball* ball = m.ball();
      const pitch::Vec3 at = ball->transform()->position();
      Player* first = nullptr;
      float d1 = 1e9f, d2 = 1e9f;
      for (int i = 0; i < 10; ++i) {
        const float d = pitch::Vec3::distance(m.local(i)->transform()->position(), at);
        if (d < d1) {
          d2 = d1;
          d1 = d;
          first = m.local(i);
        } else if (d < d2) {
          d2 = d;
        }
      }
      const bool passToMate =
          ball->isPassing && ball->passingDest && ball->passingDest->gameObject()->compareTag("PlayerTeam1");
      const bool clear = m.core()->GetState() == S::PLAYING && !passToMate && d1 < 3 && d2 > d1 + 1 &&
                         !(first->temporallyUnselectable && !first->markedByOwnKickOnly()) &&
                         first->state != PS::PASSING && first->state != PS::SHOOTING && first->state != PS::TACKLE;
      if (!clear || first != nearest) {
        nearest = clear ? first : nullptr;
        since = now;
        continue;
      }
      if (now - since < 0.55) continue;
      ++checked;
      EXPECT_EQ(ball->inputPlayer.get(), first->gameObject())
          << first->gameObject()->name << " is nearest but "
          << (ball->inputPlayer ? ball->inputPlayer->name : std::string("nobody")) << " is controlled, frame " << f;
    }
  }
  EXPECT_GT(checked, 200);
}

// The name shown over the newly controlled player never covers the ball: over his head, or under
// his feet when the ball is where the name would be.
TEST(Possession, TheControlledPlayersNameLeavesTheBallInSight) {
  struct Case {
    const char* where;
    pitch::Vec3 ball;  // from the player's feet
  };
  for (const Case c : {Case{"in the air above him", {0, 2.9f, 0}}, Case{"beyond him", {0, 0.18f, 6}},
                       Case{"at his feet", {0, 0.18f, 1}}}) {
    SCOPED_TRACE(c.where);
    MatchScene m(3);
    ASSERT_TRUE(m.loaded());
    m.kickOff();
    m.arrange({20, 0.18f, 0});
    Player* p = m.local(4);
    MatchScene::place(p, {0, 0});
    m.ball()->transform()->setPosition(p->transform()->position() + c.ball);
    pitch::GameObject* tag = nullptr;
    for (int i = 0; i < 30 && !tag; ++i) {
      m.frames(1);
      pitch::GameObject* t = m.world().find("Canvas/NameTag");
      if (t && m.ball()->inputPlayer == p->gameObject()) tag = t;
    }
    ASSERT_NE(tag, nullptr) << "no name shown";
    m.frames(1);
    auto* camera = m.core()->getComponent<pitch::Camera>();
    const pitch::Vec3 b = camera->worldToScreenPoint(m.ball()->transform()->position());
    const pitch::Rect r = tag->getComponent<pitch::ui::RectTransform>()->screenRect();
    EXPECT_FALSE(r.contains({b.x, b.y})) << "the name covers the ball";
    // Near him either way: over his head or under his feet.
    const pitch::Vec3 feet = camera->worldToScreenPoint(p->transform()->position());
    EXPECT_LT(std::fabs(r.center().x - feet.x), r.width);
  }
}
