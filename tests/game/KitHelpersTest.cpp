// The kit's small helpers and their rules: the empty draw, the inclusive order-free range test,
// first-occurrence removal, the halving toward white, copies of objects and components, the
// persistent routine runner and the mirror text.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "kit/Quarnel.h"
#include "kit/ShadowTextMesh.h"
#include "kit/UtilityExtensions.h"

using kit::UtilityExtensions;
using pitch::Color;

namespace {

// Each test begins from reset process state, a silent log and seed 21. The helpers are called as
// static functions, so log text or random draws left by one test could otherwise change what the
// next one sees.
class KitHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    pitch::random::seed(21);
  }
};

}  // namespace

TEST_F(KitHelpers, BetweenInclusiveTakesBothEndsInEitherOrder) {
  struct Case {
    float t, a, b;
    bool in;
  };
  // Comes to about 10.000005, which a float still tells apart from 10, so the row that uses it
  // passes only if the range test allows a small tolerance; 10.01 must stay outside.
  const float hair = 10.0f * (1 + 5e-7f);  // within a millionth of 10
  // The bounds come in falling as well as rising order, and 3..3 is a range holding the single
  // value 3, not an empty one.
  const Case cases[] = {
      {5, 10, 0, true},         {10, 0, 10, true},          {0, 0, 10, true},         {hair, 0, 10, true},
      {10.01f, 0, 10, false},   {-0.01f, 0, 10, false},     {0.5f, 0.6f, 0.4f, true}, {0.4f, 0.6f, 0.4f, true},
      {0.6f, 0.6f, 0.4f, true}, {0.61f, 0.6f, 0.4f, false}, {3, 3, 3, true},          {3.1f, 3, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UtilityExtensions::BetweenInclusive(c.t, c.a, c.b), c.in) << c.t << " in " << c.a << ".." << c.b;
}

TEST_F(KitHelpers, WithoutRemovesFirstOccurrencesOnly) {
  // The first "b" and the first "c" go and the later ones stay: "abcabc" leaves "a" followed by
  // "abc".
  EXPECT_EQ(UtilityExtensions::Without("abcabc", "bc"), "aabc");
  EXPECT_EQ(UtilityExtensions::Without("abc", "x"), "abc");
  // The removed text need not stand at the start, and nothing is trimmed: both leading spaces and
  // the carriage return survive.
  EXPECT_EQ(UtilityExtensions::Without("  Skill-85\r", "Skill-"), "  85\r");
  // Each row is the list, what to take out, and the result. One entry takes out at most one match:
  // {2, 4} removes a single 2 and ignores the 4, while {2, 2} removes both.
  const std::vector<std::vector<int>> rows[] = {
      {{1, 2, 2, 3}, {2, 4}, {1, 2, 3}},
      {{1, 2, 2, 3}, {2, 2}, {1, 3}},
      {{5, 6}, {}, {5, 6}},
      {{}, {1}, {}},
  };
  for (const auto& r : rows) EXPECT_EQ(UtilityExtensions::Without(r[0], r[1]), r[2]);
}

TEST_F(KitHelpers, DesaturatedHalvesTheWayToWhiteAndKeepsAlpha) {
  struct Case {
    Color in;
    int power;
    Color out;
  };
  // Each step of power covers half the remaining distance to 1, so a channel at 0 goes to 0.5 and
  // then 0.75 at power 2. Zero and negative powers change nothing.
  const Case cases[] = {
      {{1, 0, 0, 1}, 1, {1, 0.5f, 0.5f, 1}},
      {{0, 0, 0, 0.3f}, 2, {0.75f, 0.75f, 0.75f, 0.3f}},
      {{0.2f, 0.4f, 0.6f, 1}, 0, {0.2f, 0.4f, 0.6f, 1}},
      {{0.2f, 0.4f, 0.6f, 1}, -3, {0.2f, 0.4f, 0.6f, 1}},
  };
  for (const Case& c : cases) {
    const Color d = UtilityExtensions::Desaturated(c.in, c.power);
    EXPECT_FLOAT_EQ(d.r, c.out.r);
    EXPECT_FLOAT_EQ(d.g, c.out.g);
    EXPECT_FLOAT_EQ(d.b, c.out.b);
    EXPECT_FLOAT_EQ(d.a, c.out.a);
  }
}

TEST_F(KitHelpers, RandomElementIsZeroForNothingAndUniformOtherwise) {
  // An empty list answers 0 instead of failing, so a caller whose list may hold 0 cannot tell the
  // two cases apart by the result.
  EXPECT_EQ(UtilityExtensions::RandomElement({}), 0);
  std::map<int, int> seen;
  // 3000 draws over three values should give about 1000 each, with a standard deviation near 26.
  // The margin of 120 is more than four of those, and the fixed seed makes the counts repeatable.
  for (int i = 0; i < 3000; ++i) ++seen[UtilityExtensions::RandomElement({4, 7, 9})];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 120) << value;
  // The same seed gives the same draws.
  pitch::random::seed(5);
  // Reseeding right before each of the two draws matters: any draw in between would move the
  // sequence on.
  const int first = UtilityExtensions::RandomElement({1, 2, 3, 4, 5, 6, 7, 8});
  pitch::random::seed(5);
  EXPECT_EQ(UtilityExtensions::RandomElement({1, 2, 3, 4, 5, 6, 7, 8}), first);
}

TEST_F(KitHelpers, IndexValidityAndVectorTweak) {
  const std::vector<int> three{1, 2, 3};
  const std::vector<int> none;
  EXPECT_TRUE(UtilityExtensions::IsValidIndexFor(0, three));
  // Valid indexes run from 0 to size - 1, so 2 is the last for three elements, and an empty list
  // has none, not even 0.
  EXPECT_TRUE(UtilityExtensions::IsValidIndexFor(2, three));
  EXPECT_FALSE(UtilityExtensions::IsValidIndexFor(3, three));
  EXPECT_FALSE(UtilityExtensions::IsValidIndexFor(-1, three));
  EXPECT_FALSE(UtilityExtensions::IsValidIndexFor(0, none));
  // The cast gives the null a list type, which a bare nullptr lacks. A missing list counts as one
  // without valid indexes.
  EXPECT_FALSE(UtilityExtensions::IsValidIndexFor(0, static_cast<const std::vector<int>*>(nullptr)));
  const pitch::Vec2 v = UtilityExtensions::WithY({3, 4}, 9);
  EXPECT_FLOAT_EQ(v.x, 3);
  EXPECT_FLOAT_EQ(v.y, 9);
}

TEST_F(KitHelpers, InstantiateCopiesObjectsAndComponentsAndRefusesNothing) {
  pitch::World w;
  // The template gets a child and two components of the same type, so the copy can be checked for
  // its hierarchy and for which of the two texts it returns.
  pitch::GameObject* tpl = w.createObject("Row");
  w.createObject("Child", tpl->transform());
  tpl->addComponent<pitch::ui::Text>()->text = "first";
  auto* second = tpl->addComponent<pitch::ui::Text>();
  second->text = "second";

  // The position passed in becomes the copy's world position, and the template's child comes along
  // with the copy.
  pitch::GameObject* copy = UtilityExtensions::Instantiate(tpl, {1, 2, 3});
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, tpl);
  EXPECT_TRUE(copy->transform()->position() == pitch::Vec3(1, 2, 3));
  EXPECT_NE(copy->transform()->find("Child"), nullptr);
  // A component's copy is the matching component of the copied object, the second of its kind
  // for the second.
  pitch::ui::Text* text = UtilityExtensions::Instantiate(second);
  ASSERT_NE(text, nullptr);
  // The returned component must sit on a new object. Handing back the template's own text would
  // also read "second", so the text check alone would not notice.
  EXPECT_NE(text->gameObject(), tpl);
  EXPECT_EQ(text->text, "second");

  // Cleared here so that the messages looked for below can only come from the refused calls that
  // follow.
  pitch::log::clear();
  EXPECT_EQ(UtilityExtensions::Instantiate(static_cast<const pitch::GameObject*>(nullptr)), nullptr);
  EXPECT_TRUE(pitch::log::contains("Cannot instaniate 'null'!"));
  // This variant takes and returns the base type, so the caller has to cast the result back to the
  // kind it passed in.
  EXPECT_NE(dynamic_cast<pitch::GameObject*>(UtilityExtensions::InstantiateObject(tpl)), nullptr);
  // An Object that is neither a GameObject nor a component: it cannot be copied, so the answer is
  // null with a logged message.
  struct Plain : pitch::Object {};
  Plain plain;
  EXPECT_EQ(UtilityExtensions::InstantiateObject(&plain), nullptr);
  EXPECT_TRUE(pitch::log::contains("Cannot instantiate an object of type"));
}

TEST_F(KitHelpers, GetOrAddComponentAddsOnlyWhenMissing) {
  pitch::World w;
  pitch::GameObject* go = w.createObject("Ball");
  auto* text = go->addComponent<pitch::ui::Text>();
  // The object has no Rigidbody yet, so the first call adds one. The second call must return that
  // same pointer, not add another body.
  auto* body = UtilityExtensions::GetOrAddComponent<pitch::Rigidbody>(text);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(UtilityExtensions::GetOrAddComponent<pitch::Rigidbody>(text), body);
  pitch::log::clear();
  EXPECT_EQ(UtilityExtensions::GetOrAddComponent<pitch::Rigidbody>(nullptr), nullptr);
  EXPECT_TRUE(pitch::log::contains("GetOrAddComponent"));
}

TEST_F(KitHelpers, AFloatingRoutineOutlivesTheObjectThatStartedItAndASceneChange) {
  pitch::World w;
  pitch::GameObject* starter = w.createObject("Starter");
  auto* owner = starter->addComponent<pitch::ui::Text>();
  int ticks = 0;
  // The counter is a parameter, not a capture: a coroutine copies its parameters into its own
  // frame, while a lambda's captures stay in the closure object and would be lost if that went
  // first.
  auto routine = [](int* counter) -> pitch::Routine {
    co_await pitch::WaitSeconds{1};
    ++*counter;
  };
  kit::Quarnel::StartFloatingCoroutine(routine(&ticks));
  // The world had no such object before the call, so starting the routine creates the runner on
  // demand.
  ASSERT_NE(w.find("Quarnel"), nullptr);
  EXPECT_TRUE(w.find("Quarnel")->keptAcrossLoads());
  (void)owner;
  // Goes long before the routine's one-second wait is over, so the later tick cannot depend on the
  // starter.
  w.destroy(starter);
  w.frame(0.1);
  w.destroySceneObjects();  // what a scene load does
  // Twelve frames of 0.1 after the earlier one make about 1.3 seconds, past the wait of 1. A count
  // of exactly 1 shows that the routine neither died with the scene nor ran twice.
  for (int i = 0; i < 12; ++i) w.frame(0.1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(kit::Quarnel::instance(), w.find("Quarnel")->getComponent<kit::Quarnel>()) << "one runner";
}

TEST_F(KitHelpers, TheMirrorTextFollowsItsTargetAndKeepsTheLastWhenItGoes) {
  pitch::World w;
  auto* source = w.createObject("Source")->addComponent<pitch::ui::Text>();
  pitch::GameObject* mirror = w.createObject("Mirror");
  auto* own = mirror->addComponent<pitch::ui::Text>();
  auto* mesh = w.createObject("Board")->addComponent<pitch::TextMesh>();
  // The same component serves two kinds of output: here it writes to the ui Text beside it, and on
  // the board to a TextMesh.
  auto* shadow = mirror->addComponent<kit::ShadowTextMesh>();
  auto* boardShadow = mesh->gameObject()->addComponent<kit::ShadowTextMesh>();
  shadow->shadowTarget = source;
  boardShadow->shadowTarget = source;
  source->text = "12";
  w.frame(0.02);
  EXPECT_EQ(own->text, "12");
  EXPECT_EQ(mesh->text, "12");
  source->text = "16";
  w.frame(0.02);
  EXPECT_EQ(own->text, "16");
  w.destroy(source->gameObject());
  // Two frames, so that the mirror has an update with its target gone even if the removal itself
  // only completes during the first. The last text, "16", must stay and not be blanked.
  w.frame(0.02);
  w.frame(0.02);
  EXPECT_EQ(own->text, "16");
}
