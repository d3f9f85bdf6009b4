// Every mode of the game played headless by its autopilot while frames come slow at random, as
// on a phone that stutters or in a browser collecting its garbage: each cricket innings,
// shoot-out, level and match still reaches its end, over several seeds and kinds of stutter up
// to the largest frame time.

#include <functional>
#include <string>

#include "cricket/GameManager1.h"
#include "cricket/UIInfo.h"
#include "football/CoreGame.h"
#include "minigames/SimpleMatchLogic.h"
#include "minigames/levels/LevelGame.h"
#include "tests/game/SceneRun.h"

using scenetest::SceneRun;

namespace {

bool shown(const pitch::Ref<pitch::GameObject>& go) { return go && go->activeInHierarchy(); }

struct Mode {
  const char* scene;
  int ends;      // how many ends to wait for
  double limit;  // game seconds they must come within
  // Whether the end is on the screen now.
  std::function<bool(SceneRun&)> atEnd;
};

const Mode kModes[] = {
    {"Cricket", 2, 900,
     [](SceneRun&) {
       cricket::GameManager1* gm = cricket::GameManager1::single.get();
       return gm && (shown(gm->uiInfo.enableToShowWin) || shown(gm->uiInfo.enableToShowLoss));
     }},
    {"7.SimpleMatchLogic", 1, 400,
     [](SceneRun& r) {
       pitch::GameObject* go = r.world().find("SimpleMatchLogic");
       auto* logic = go ? go->getComponent<minigames::SimpleMatchLogic>() : nullptr;
       return logic && shown(logic->panelResult);
     }},
    {"GamePlay", 1, 300,
     [](SceneRun& r) {
       auto* game = r.world().findObjectOfType<minigames::LevelGame>();
       return game && (shown(game->panelPassed) || shown(game->panelFailed));
     }},
    {"matchstart", 1, 600,
     [](SceneRun& r) {
       auto* core = r.world().findObjectOfType<football::CoreGame>();
       return core && core->end;
     }},
};

struct Slowness {
  double chance, seconds;
};
// A frame in four a tenth of a second long; every other frame a fifth; now and then the
// largest frame time (a third of a second, beyond which the game's clock does not go).
const Slowness kStutters[] = {{0.25, 0.1}, {0.5, 0.2}, {0.1, 0.4}};

}  // namespace

TEST(StutterSoak, EveryModeReachesItsEndWithSlowFrames) {
  for (const Mode& mode : kModes) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      const Slowness& slow = kStutters[seed - 1];
      SCOPED_TRACE(testing::Message() << mode.scene << ", seed " << seed << ", stutter " << slow.chance << ":"
                                      << slow.seconds * 1000);
      scenetest::DataDir dir;
      SceneRun run(mode.scene, dir.path(), seed, /*autopilot=*/true);
      ASSERT_TRUE(run.loaded());
      run.stutter(slow.chance, slow.seconds, seed);
      int ends = 0;
      bool was = false;
      const double until = run.time() + mode.limit;
      while (ends < mode.ends && run.time() < until) {
        run.frames(1);
        const bool now = mode.atEnd(run);
        ends += now && !was;
        was = now;
      }
      EXPECT_EQ(ends, mode.ends) << "stuck in " << run.scene() << " after " << run.time() << " s";
      std::printf("%s seed %d: %.0f s\n", mode.scene, (int)seed, run.time());
    }
  }
}
