// Every scene of the build list loads cleanly with every button bound to a handler that exists,
// and the scene loads of the front end happen when and where the game promises.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "frontend/anthem.h"
#include "kit/CupPath.h"
#include "kit/Shootout.h"
#include "tests/game/SceneRun.h"

using scenetest::SceneRun;

namespace {

// The list can only be asked of a started game, so one scene is loaded here just to reach its
// scene manager. The caller gets its own vector, which stays valid after the run and its directory
// are destroyed on return.
std::vector<std::string> buildList() {
  scenetest::DataDir dir;
  SceneRun run("AgeScreen", dir.path());
  return run.world().system<pitch::SceneManager>()->buildList();
}

// A binding names a handler its target has.
bool resolves(const pitch::ui::Binding& b) {
  // A binding without a target gives a null pointer. Both casts then give null as well, and the
  // binding counts as unresolved.
  pitch::Object* o = b.target.get();
  // With a component as target, only that component's type is asked. A sibling on the same object
  // that has the handler does not count.
  if (auto* c = dynamic_cast<pitch::Component*>(o)) return c->type().findHandler(b.handler) != nullptr;
  // With a whole object as target, one component that knows the handler is enough.
  if (auto* go = dynamic_cast<pitch::GameObject*>(o)) {
    for (const auto& c : go->components())
      if (c->type().findHandler(b.handler)) return true;
  }
  return false;
}

// Adds the object itself before its descendants and appends to what is already in the list, so the
// caller can gather several roots into one vector.
void allOf(pitch::GameObject* go, std::vector<pitch::GameObject*>& out) {
  out.push_back(go);
  for (pitch::Transform* t : go->transform()->children()) allOf(t->gameObject(), out);
}

}  // namespace

TEST(SceneContract, EveryBuildListSceneLoadsCleanlyWithEveryButtonBound) {
  const std::vector<std::string> scenes = buildList();
  // This is a lower bound, so adding scenes does not break the test. It also stops the loop below
  // from passing because the list came back empty.
  ASSERT_GE(scenes.size(), 11u);
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    // Each scene gets its own directory, so settings stored by one scene cannot change how the
    // next one starts.
    scenetest::DataDir dir;
    SceneRun run(name, dir.path());
    ASSERT_TRUE(run.loaded());
    // A few frames are run before the log is read, so errors and warnings from the first updates
    // fail the test as well as those from loading.
    run.frames(3);
    for (const pitch::LogLine& l : pitch::log::lines())
      EXPECT_TRUE(l.level != pitch::LogLevel::Error && l.level != pitch::LogLevel::Warning) << l.text;
    std::vector<pitch::GameObject*> objects;
    for (pitch::GameObject* r : run.world().roots()) allOf(r, objects);
    for (pitch::GameObject* go : objects) {
      // The pointers refer to bindings inside the components' own lists. No frame runs between
      // collecting and checking them, so they stay valid.
      std::vector<const pitch::ui::Binding*> bindings;
      if (auto* b = go->getComponent<pitch::ui::Button>())
        for (const pitch::ui::Binding& binding : b->onClick) bindings.push_back(&binding);
      if (auto* s = go->getComponent<pitch::ui::Slider>())
        for (const pitch::ui::Binding& binding : s->onValueChanged) bindings.push_back(&binding);
      for (const pitch::ui::Binding* binding : bindings)
        EXPECT_TRUE(resolves(*binding)) << go->path() << " -> " << binding->handler;
    }
  }
}

TEST(SceneContract, TheAnthemMovesOnAfter69SecondsOrAtSkip) {
  scenetest::DataDir dir;
  {
    // The inner block ends this run before the second one starts on the same data directory.
    SceneRun run("Stadium", dir.path());
    // The two limits bracket the promised moment: at 68.9 s the stadium must still be running, and
    // 0.3 s later, at about 69.2 s, the next scene must have come.
    run.seconds(68.9);
    EXPECT_EQ(run.scene(), "Stadium");
    ASSERT_TRUE(run.runUntilScene("PlayerEntry", 0.3));
    EXPECT_EQ(run.world().system<pitch::SceneManager>()->buildIndexOf("PlayerEntry"), 3);
  }
  SceneRun run("Stadium", dir.path());
  run.seconds(2);
  // At 2 s the timed change is still 67 s away, so a new scene here can only come from the button.
  // The tap runs two frames, which is time enough for the load at the end of a frame.
  ASSERT_TRUE(run.tap("Canvas/Skip"));
  EXPECT_EQ(run.scene(), "PlayerEntry");
}

TEST(SceneContract, FrontEndButtonsLoadTheirScenes) {
  struct Case {
    const char* scene;
    const char* button;
    const char* next;
    double within;  // seconds of game time the load may take after the touch
  };
  const Case cases[] = {
      {"PlayerEntry", "Canvas/ToMatch", "Football_Match", 0},        // Enable_2ndcam.startMatch
      {"PlayerEntry", "Canvas/Again", "PlayerEntry", 0},             // Reload by build index
      {"Football_Match", "Canvas/WalkOn", "PlayerEntry", 0},         // COMMMMM
      {"Football_Match", "Canvas/Home", "MainMenu", 1.1},            // the match's home button
      {"TeamSelection", "Canvas/Home", "MainMenu", 0},               // build index 1
      {"TeamSelection", "Canvas/PlayFriendly", "matchstart", 0.15},  // FriendlyMatch, 0.1 s later
      {"6.SimpleSoundLogic", "Canvas/Menu", "MainMenu", 0},          // LoadScene.LoadSceneName
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.button);
    scenetest::DataDir dir;
    SceneRun run(c.scene, dir.path());
    run.seconds(0.5);
    // The count is taken just before the touch, so loads during the opening half second are not
    // credited to the button. It also covers the case where PlayerEntry loads itself again: the
    // scene name stays the same and only the count shows that a load took place.
    const int loadsBefore = run.world().system<pitch::SceneManager>()->loadCount();
    ASSERT_TRUE(run.tap(c.button));
    // A limit of 0 means that the two frames of the tap must be enough for the load.
    if (c.within > 0) run.seconds(c.within);
    EXPECT_EQ(run.scene(), c.next);
    EXPECT_GT(run.world().system<pitch::SceneManager>()->loadCount(), loadsBefore);
  }
}

TEST(SceneContract, TheWalkOnSwitchesToTheSecondCamera) {
  scenetest::DataDir dir;
  SceneRun run("PlayerEntry", dir.path());
  run.seconds(1);
  // The state before the touch is checked too, so that the later expectations prove a change.
  EXPECT_TRUE(run.active("firstplayers"));
  EXPECT_FALSE(run.active("Secondcam"));
  ASSERT_TRUE(run.tap("Canvas/OtherTeam"));
  EXPECT_FALSE(run.active("firstplayers"));
  EXPECT_TRUE(run.active("Secondcam"));
  EXPECT_TRUE(run.active("secondplayerss"));
  EXPECT_FALSE(run.active("Canvas/OtherTeam"));  // the button hides itself
}

TEST(SceneContract, TheShootOutButtonStartsFromNothingToNothing) {
  scenetest::DataDir dir;
  SceneRun run("MainMenu", dir.path());
  // The tallies are set after the run is built, because its constructor clears class-wide fields.
  // They add up to 12, so a handler that does nothing fails the check for 0.
  kit::Shootout::myGoal = 3;
  kit::Shootout::aiGoal = 2;
  kit::Shootout::count = 7;
  run.frames(1);
  pitch::World::callHandler(run.world().find("Canvas"), "ResetValues", {});
  EXPECT_EQ(kit::Shootout::myGoal + kit::Shootout::aiGoal + kit::Shootout::count, 0);
}

TEST(SceneContract, TheCupButtonOfTheSceneKitSetsTheSecondGroupMatch) {
  scenetest::DataDir dir;
  SceneRun run("Stadium", dir.path());
  // Any start value other than 2 would do. It shows that the handler writes a fixed index and does
  // not count up from the old one, which would give 6.
  kit::CupPath::stageIndex = 5;
  run.frames(1);
  pitch::Component* manager = run.find("Anthem")->getComponent("buttonmanager1");
  ASSERT_TRUE(manager);
  pitch::World::callHandler(manager, "loadscene", std::string("Football_Match"));
  // The requested load takes effect at the end of a frame, so the scene name changes only after
  // this one.
  run.frames(1);
  EXPECT_EQ(kit::CupPath::stageIndex, 2);
  EXPECT_EQ(run.scene(), "Football_Match");
}

// The component kit's timed loader, at each of its moments.
TEST(KitLoadScene, LoadsAtItsChosenMomentAndOnlyWhenItNamesATarget) {
  struct Case {
    int when;
    const char* field;  // "loadName" or "loadIndex"
    bool loads;
  };
  // Each of the four moments is tried with a target, by name and by index in turn. The last case
  // names none and must leave the scene alone.
  const Case cases[] = {{0, "loadName", true},
                        {1, "loadIndex", true},
                        {2, "loadName", true},
                        {3, "loadIndex", true},
                        {0, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "when " << c.when << (c.field ? c.field : " no target"));
    scenetest::DataDir dir;
    SceneRun run("6.SimpleSoundLogic", dir.path());
    // Fields are set before the component wakes, as a scene file sets them.
    pitch::GameObject* go = run.world().createObject("Loader");
    // A component added to an inactive object does not wake until the object is switched on, which
    // leaves time to fill its fields.
    go->setActive(false);
    const pitch::TypeInfo* type = pitch::registry().find("LoadScene");
    ASSERT_TRUE(type);
    pitch::Component* loader = go->addComponent(*type);
    auto set = [&](const char* field, const pitch::json& v) {
      struct Ctx : pitch::LoadContext {
        // The values set here are plain numbers and strings, so there are no object references to
        // resolve later.
        void deferRef(pitch::RefRequest) override {}
      } ctx;
      type->findField(field)->read(loader, v, ctx);
    };
    set("when", c.when);
    if (c.field && std::string(c.field) == "loadName") set("loadName", "GamePlay");
    // Index 9 has to be the build list position of GamePlay, since both ways of naming the target
    // share one expected scene.
    if (c.field && std::string(c.field) == "loadIndex") set("loadIndex", 9);
    go->setActive(true);
    // Whatever the chosen moment, the load must be done within two frames of waking.
    run.frames(2);
    EXPECT_EQ(run.scene(), c.loads ? "GamePlay" : "6.SimpleSoundLogic");
  }
}
