/*
 * Checks that JSON scenes and prefabs become live objects in a World, and that a bad one is
 * refused without touching the scene already running. Card is the probe component: its fields span
 * the value kinds the loader converts, and its static counter shows whether anything woke. Tests
 * that load Cards call registerCard first. Good files go through SceneManager, while the malformed
 * texts go straight to SceneLoader, whose result carries the error text to compare. Loads asked
 * for through the static loadScene calls take effect only when a frame ends, so those tests run
 * w.frame before looking at the new scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/support/TestTypes.h"

using namespace pitch;

// Kept as a literal, not a std::string, so the compiler can join it to neighbouring literals in
// the table of bad files. The "/../" stays in the path: expected messages quote the prefab path in
// this very spelling, which matches because the loader is given the same one.
#define FIXTURES PITCHSIDE_ASSETS "/../tests/fixtures"
#define PREFABS FIXTURES "/prefabs"

namespace {
const std::string kFixtures = FIXTURES;

// A plain struct nested in a component's field. It is no Component, so it lists its own members
// through describe instead of being registered by name.
struct Deck {
  int min = 0, max = 0;
  static void describe(StructFields<Deck>& f) { f.field("min", &Deck::min).field("max", &Deck::max); }
};

// The defaults matter: the scenes expect other values, so a field the loader skipped would show.
// For example, number starts at 0 and must load as 5, and kind starts at A and must load as C.
struct Card : Component {
  enum class Kind { A, B, C };
  int number = 0;
  std::string title;
  float speed = 0;
  bool flag = false;
  Vec3 where;
  Color tint;
  Kind kind = Kind::A;
  int type = 0;  // a field named like the entry's own key
  Deck deck;
  Ref<GameObject> target;
  Ref<Card> self;
  Ref<Card> ball;
  std::vector<Ref<Transform>> others;
  // Shared by all Cards and never reset here, so compare it before and after a step and don't
  // expect an absolute count.
  static inline int woke = 0;
  void awake() override { ++woke; }
};

// The scene folder comes first and the prefab folder second.
SceneManagerConfig fixtures() { return {kFixtures + "/scenes", kFixtures + "/prefabs"}; }
}  // namespace

// Called at the start of each test that loads a Card, so such a test works alone or in any order.
// A new Card field must be listed here too, or scene files that set it are rejected as naming an
// unknown field.
static void registerCard() {
  testsupport::registerOnce<Card>("Card", [](auto& t) {
    t.field("number", &Card::number);
    t.field("title", &Card::title);
    t.field("speed", &Card::speed);
    t.field("flag", &Card::flag);
    t.field("where", &Card::where);
    t.field("tint", &Card::tint);
    t.field("kind", &Card::kind);
    t.field("type", &Card::type);
    t.field("deck", &Card::deck);
    t.field("target", &Card::target);
    t.field("self", &Card::self);
    t.field("ball", &Card::ball);
    t.field("others", &Card::others);
  });
}

TEST(SceneFiles, LoadsObjectsFieldsPrefabsAndReferences) {
  registerCard();
  World w;
  SceneManager scenes(fixtures());
  w.addSystem(&scenes);
  ASSERT_TRUE(scenes.loadNow(w, "First")) << scenes.lastError();
  EXPECT_FLOAT_EQ(w.clock().fixedDeltaTime, 0.01f);

  GameObject* board = w.find("Board");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->tag, "Scenary");
  EXPECT_EQ(board->layer(), 3);
  EXPECT_EQ(board->transform()->position(), Vec3(1, 2, 3));
  EXPECT_EQ(board->transform()->forward(), Vec3(1, 0, 0));
  Card* c = board->getComponent<Card>();
  EXPECT_EQ(c->number, 5);
  EXPECT_EQ(c->title, "five");
  EXPECT_FLOAT_EQ(c->speed, 1.5f);
  EXPECT_TRUE(c->flag);
  EXPECT_EQ(c->where, Vec3(1, 2, 3));
  // The expected alpha is that of 128 on a 0 to 255 scale, about 0.502, hence a tolerance and not
  // exact equality.
  EXPECT_NEAR(c->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(c->kind, Card::Kind::C);
  EXPECT_EQ(c->deck.max, 4);
  EXPECT_EQ(c->target->name, "Hidden");  // references reach inactive objects
  EXPECT_FALSE(c->target->activeSelf());
  // An assertion that stops the test, since the next two lines index the list. The order of the
  // references must be kept as well.
  ASSERT_EQ(c->others.size(), 2u);
  EXPECT_EQ(c->others[0]->gameObject()->name, "Slot");
  EXPECT_EQ(c->others[1]->gameObject()->name, "Lid");

  GameObject* a = w.find("Crate A");
  GameObject* b = w.find("Crate B");
  ASSERT_TRUE(a && b);
  Card* ac = a->getComponent<Card>();
  EXPECT_EQ(ac->number, 10);                                               // the instance's value replaces the prefab's
  EXPECT_EQ(ac->target.get(), a->transform()->find("Lid")->gameObject());  // "@./Lid" of this instance
  EXPECT_EQ(ac->self.get(), ac);
  // A reference from Board to the component of another object, here one made from a prefab.
  EXPECT_EQ(c->ball.get(), ac);
  EXPECT_EQ(std::vector<Card*>{}.size(), 0u);
  std::vector<Card*> cards;
  a->getComponents(cards);
  EXPECT_EQ(cards.size(), 1u);  // merged, not added twice
  EXPECT_EQ(a->transform()->find("Lid")->gameObject()->tag, "Lid");
  EXPECT_EQ(a->transform()->find("Lid")->gameObject()->getComponent<Card>()->number, 20);
  // Crate B holds 1 while Crate A holds 10, and each target is that crate's own Lid: neither the
  // override nor the resolved references of one instance leak into the other.
  EXPECT_EQ(b->getComponent<Card>()->number, 1);
  EXPECT_EQ(b->getComponent<Card>()->target.get(), b->transform()->find("Lid")->gameObject());
  // Searching by name skips inactive objects. Hidden does exist, as Board's target showed above.
  EXPECT_FALSE(w.find("Hidden"));
}

TEST(SceneFiles, BadFilesAreRejectedWholeWithFilePlaceAndReason) {
  registerCard();
  // Sixty characters and five open levels come before the first of these brackets, so bracket
  // number 252 opens level 257, one past the limit of 256, at column 60 + 252 = 312. That is the
  // column the case expects.
  const std::string deepValue = R"({ "objects": [ { "components": [ { "type": "Card", "where": )" +
                                std::string(100'000, '[') + std::string(100'000, ']') + " } ] } ] }";
  std::string deepObjects = "{}";
  // Each turn adds one object and one array. Seventy turns give about 143 levels of JSON, under
  // the parser's limit of 256, so it is the separate limit on nested objects that must refuse this
  // text.
  for (int i = 0; i < 70; ++i) deepObjects = R"({ "children": [ )" + deepObjects + " ] }";
  deepObjects = R"({ "objects": [ )" + deepObjects + " ] }";
  // The error must contain both where and reason as substrings, so where may be just the start of
  // a longer place. Columns count from 1: in "cut short" the text has 28 characters, and its end
  // is reported at column 29.
  struct Case {
    const char* name;
    std::string text;
    const char* where;
    const char* reason;
  } cases[] = {
      {"parse", "{ \"objects\": [ { \"name\": \"x\", } ] }", "line 1, column", "not valid JSON"},
      {"type", R"({ "objects": [ { "name": "x", "components": [ { "type": "Nope" } ] } ] })",
       "/objects/0/components/0/type", "unknown component type 'Nope'"},
      {"field", R"({ "objects": [ { "components": [ { "type": "Card", "numbr": 1 } ] } ] })",
       "/objects/0/components/0/numbr", "unknown field 'numbr' on Card"},
      {"value", R"({ "objects": [ { "components": [ { "type": "Card", "number": "one" } ] } ] })",
       "/objects/0/components/0/number", "expected an integer"},
      {"ref", R"({ "objects": [ { "components": [ { "type": "Card", "target": "@Nowhere" } ] } ] })",
       "/objects/0/components/0/target", "unresolved reference '@Nowhere'"},
      {"refType", R"({ "objects": [ { "name": "a", "components": [ { "type": "Card", "ball": "@a:Transform" } ] } ] })",
       "/objects/0/components/0/ball", "no component of the wanted type"},
      {"list", R"({ "objects": [ { "components": [ { "type": "Card", "others": ["@Nope"] } ] } ] })",
       "/objects/0/components/0/others", "unresolved reference"},
      {"key", R"({ "objects": [ { "nmae": "x" } ] })", "/objects/0/nmae", "unknown key 'nmae'"},
      {"prefab", R"({ "objects": [ { "prefab": "Missing" } ] })", "/objects/0/prefab", "prefab 'Missing' not found"},
      {"prefabPath", R"({ "objects": [ { "prefab": "../scenes/First" } ] })", "/objects/0/prefab", "bad prefab name"},
      {"inPrefab", R"({ "objects": [ { "prefab": "Broken" } ] })", "Broken.json at /components/0/nonsense",
       "unknown field 'nonsense'"},
      {"override", R"({ "objects": [ { "prefab": "Crate", "overrides": { "Nope": {} } } ] })",
       "/objects/0/overrides/Nope", "no object at 'Nope'"},
      // Numbers that do not fit: refused with their place, never cut down or cast.
      {"beyond a double", R"({ "objects": [ { "components": [ { "type": "Card", "speed": 1e999 } ] } ] })",
       "line 1, column 61", "the number 1e999 is out of range"},
      {"beyond a float", R"({ "objects": [ { "components": [ { "type": "Card", "speed": 1e300 } ] } ] })",
       "/objects/0/components/0/speed", "out of range for a number"},
      {"int beyond 32 bits", R"({ "objects": [ { "components": [ { "type": "Card", "number": 4294967296 } ] } ] })",
       "/objects/0/components/0/number", "4294967296 is out of range for an integer"},
      {"int from a large float", R"({ "objects": [ { "components": [ { "type": "Card", "number": 1e10 } ] } ] })",
       "/objects/0/components/0/number", "out of range for an integer"},
      {"layer beyond 32 bits", R"({ "objects": [ { "layer": 4294967296 } ] })", "/objects/0/layer",
       "out of range for an integer"},
      {"active neither 0 nor 1", R"({ "objects": [ { "active": 4294967296 } ] })", "/objects/0/active",
       "out of range for true or false"},
      // Nesting: refused before anything walks the tree.
      {"value nested 100000 deep", deepValue, "line 1, column 312", "nested more than 256 levels deep"},
      {"objects nested 70 deep", deepObjects, "/objects/0/children/0", "objects nested too deeply"},
      // Text that is not JSON.
      {"not UTF-8", "{ \"objects\": [ { \"name\": \"\xff\" } ] }", "line 1, column 27", "ill-formed UTF-8"},
      {"cut short", R"({ "objects": [ { "name": "x")", "line 1, column 29", "unexpected end of input"},
      // Errors inside prefabs name the prefab file and the place in it.
      {"reference in a prefab", R"({ "objects": [ { "prefab": "Unresolved" } ] })",
       "/objects/0 (prefab " PREFABS "/Unresolved.json at /children/0/components/0/target)",
       "unresolved reference '@./Nope'"},
      {"reference in a prefab in a prefab", R"({ "objects": [ { "name": "h", "prefab": "Holder" } ] })",
       "/objects/0 (prefab " PREFABS "/Holder.json at /children/0 (prefab " PREFABS
       "/Unresolved.json at /children/0/components/0/target))",
       "unresolved reference '@./Nope'"},
      {"number in a prefab", R"({ "objects": [ { "prefab": "HugeNumber" } ] })", PREFABS "/HugeNumber.json: line 2",
       "the number 1e999 is out of range"},
      {"prefabs that multiply", R"({ "objects": [ { "prefab": "Fan1" } ] })", "Fan3.json at /children/",
       "more than 100000 objects in one load"},
  };
  World w;
  SceneManager scenes(fixtures());
  w.addSystem(&scenes);
  // A scene has to be running first, so that the checks after the loop can show the failed builds
  // left it alone.
  ASSERT_TRUE(scenes.loadNow(w, "Second"));
  SceneLoader loader(kFixtures + "/prefabs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::clear();
    const size_t objectsBefore = w.objectCount();
    const int wokeBefore = Card::woke;
    // The text is passed in directly, so "bad.json" is only the label that the errors must repeat;
    // no such file is opened.
    LoadResult r = loader.buildScene(w, c.text, "bad.json");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.where), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    EXPECT_EQ(w.objectCount(), objectsBefore);  // nothing half-loaded
    EXPECT_EQ(Card::woke, wokeBefore);          // and nothing of it woke
  }
  EXPECT_TRUE(w.find("Second Only"));  // the running scene stays
  // The field called type gets its own value even though the same word names the component in an
  // entry.
  EXPECT_EQ(w.find("Second Only")->getComponent<Card>()->type, 3);
  EXPECT_EQ(w.find("Second Only")->getComponent<Card>()->number, 4);
}

TEST(SceneManager, LoadsApplyAtTheEndOfTheFrame) {
  registerCard();
  // Asks for a load from inside update, then looks for an object of the old scene in the same
  // call. Clearing target afterwards makes the request fire once and not on every frame.
  struct Requester : Component {
    std::string target;
    bool ranAfterRequest = false;
    void update() override {
      if (target.empty()) return;
      SceneManager::loadScene(target);
      ranAfterRequest = world().find("Board") != nullptr;  // still the old scene
      target.clear();
    }
  };
  World w;
  SceneManager scenes(fixtures());
  w.addSystem(&scenes);
  ASSERT_TRUE(scenes.loadNow(w, "First"));
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  GameObject* keeper = w.createObject("Keeper");
  // Without this the load would remove Keeper along with the old scene, and req, used again after
  // the frame, would dangle.
  w.keepAcrossLoads(keeper);
  Requester* req = keeper->addComponent<Requester>();
  w.frame(0.1);
  req->target = "Second";
  w.frame(0.1);
  EXPECT_TRUE(req->ranAfterRequest);
  EXPECT_FALSE(w.find("Board"));
  EXPECT_TRUE(w.find("Second Only"));
  EXPECT_TRUE(w.find("Keeper"));  // kept across the load
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");

  SceneManager::loadScene(0);  // by build index
  w.frame(0.1);
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  Card* board = w.find("Board")->getComponent<Card>();
  board->number = 99;
  SceneManager::reloadScene();
  w.frame(0.1);
  EXPECT_EQ(w.find("Board")->getComponent<Card>()->number, 5);  // a fresh copy
  // Four so far: First through loadNow, Second by name, First by index, and the reload of First.
  EXPECT_EQ(scenes.loadCount(), 4);

  log::clear();
  SceneManager::loadScene("Missing");
  w.frame(0.1);
  EXPECT_TRUE(log::contains("scene 'Missing' not found"));
  EXPECT_EQ(SceneManager::activeSceneName(), "First");  // stays on the scene it had
  // The build list has two scenes, so only indexes 0 and 1 exist. Unlike the missing name above,
  // this is reported at once, with no frame run in between.
  SceneManager::loadScene(7);
  EXPECT_TRUE(log::contains("build index 7"));
  EXPECT_FALSE(scenes.loadNow(w, "../etc/passwd"));

  GameObject* crate = SceneManager::instantiatePrefab("Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->getComponent<Card>()->target.get(), crate->transform()->find("Lid")->gameObject());
  // A prefab with an error in it yields null and not a partly built object, so callers must check
  // the result.
  EXPECT_EQ(SceneManager::instantiatePrefab("Broken"), nullptr);
}

TEST(SceneFiles, WarningsAboutWhatAnEntryAskedForNameItsFile) {
  World w;
  // The audio system is added before the objects are adopted, as the source looks for its clip on
  // waking.
  AudioSystem audio(AudioConfig{.silent = true});
  w.addSystem(&audio);
  SceneLoader loader(kFixtures + "/prefabs");
  LoadResult r = loader.buildScene(w, R"({ "objects": [
      { "name": "Speaker", "components": [ { "type": "AudioSource", "clip": "no_such_clip" } ] },
      { "name": "Menu", "components": [ { "type": "Button", "onClick": ["@Speaker.NoSuchHandler"] } ] } ] })",
                                   "menu.json");
  // A missing clip and a missing handler don't fail the load, unlike an unresolved reference in a
  // component field; they only cause warnings.
  ASSERT_TRUE(r.ok()) << r.error;
  // Cleared between building and adopting, so the warnings found below must come from waking or
  // from the click and not from the build.
  log::clear();
  w.adoptStaged(r.roots);  // the source renders its clip as it wakes
  EXPECT_TRUE(log::contains("clip \"no_such_clip\" (asked by Speaker:AudioSource from menu.json)"));
  w.find("Menu")->getComponent<ui::Button>()->click();
  // The place is that of Menu, entry 1 counting from 0, because the binding is written there and
  // not on Speaker.
  EXPECT_TRUE(log::contains(
      "Speaker has no handler \"NoSuchHandler\" (bound in menu.json at /objects/1/components/0/onClick)"));
}

TEST(SceneManager, AHostileSceneFileLeavesTheRunningSceneInPlace) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pitchside-scenes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the next step reads or resizes it.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("build.json", R"({ "scenes": ["Good", "../../etc/passwd"] })");
  write("Good.json", R"({ "settings": { "fixedStep": 0.02 }, "objects": [ { "name": "Keep" } ] })");
  write("Step.json", R"({ "settings": { "fixedStep": 0 }, "objects": [ { "name": "Other" } ] })");
  write("Slow.json", R"({ "settings": { "fixedStep": "slow" }, "objects": [ { "name": "Other" } ] })");
  write("Huge.json", "");
  // 16 MiB is 16777216 bytes; one more is the smallest size that must be refused.
  fs::resize_file(dir / "Huge.json", (size_t{16} << 20) + 1);  // sparse: cheap to make, refused unread
  struct Case {
    const char* scene;
    const char* reason;
  } cases[] = {
      {"Step", "Step.json: at /settings: fixedStep: expected seconds from 0.001 to 1, found 0"},
      {"Slow", "fixedStep: expected seconds from 0.001 to 1, found \"slow\""},
      {"Huge", "Huge.json cannot be read: larger than the 16 MiB such a file may hold"},
  };
  // Cleared before the manager exists, so a complaint about the build list is still in the log
  // when checked, whenever it was written.
  log::clear();
  World w;
  SceneManager scenes({dir.string(), dir.string()});
  w.addSystem(&scenes);
  EXPECT_TRUE(scenes.buildList().empty());  // a list with a name that leaves its folder is refused whole
  EXPECT_TRUE(log::contains("at /scenes/1: expected a plain scene name"));
  ASSERT_TRUE(scenes.loadNow(w, "Good")) << scenes.lastError();
  // Differs from the 0.02 that Good sets, so a failed load that changed the step, or put the
  // scene's own value back, would be noticed.
  w.clock().fixedDeltaTime = 0.05f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    EXPECT_FALSE(scenes.loadNow(w, c.scene));
    EXPECT_NE(scenes.lastError().find(c.reason), std::string::npos) << scenes.lastError();
    EXPECT_TRUE(w.find("Keep"));
    EXPECT_FALSE(w.find("Other"));
    EXPECT_EQ(scenes.activeName(), "Good");
    EXPECT_FLOAT_EQ(w.clock().fixedDeltaTime, 0.05f);
  }
  fs::remove_all(dir);
}
