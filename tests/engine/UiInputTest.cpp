#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/LastDevice.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedRow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestTypes.h"

namespace pitch {

// Records the handler calls that UI bindings make.
class UiTestProbe : public Component {
 public:
  // Kept in call order with the type in front, so one comparison checks order, type and value
  // together. Floats go through std::to_string, which writes six decimals: 0.5 becomes "float
  // 0.500000".
  std::vector<std::string> calls;
  // Tries the alternatives one after the other. A value holding none of the three, as when a
  // binding has no "arg", is noted as "none", so the call itself still shows.
  void take(Value v) {
    if (auto* i = std::get_if<int>(&v))
      calls.push_back("int " + std::to_string(*i));
    else if (auto* f = std::get_if<float>(&v))
      calls.push_back("float " + std::to_string(*f));
    else if (auto* s = std::get_if<std::string>(&v))
      calls.push_back("text " + *s);
    else
      calls.push_back("none");
  }
  void ping() { calls.push_back("ping"); }
};
// "Take" and "Ping" are the names bindings have to spell. The type must be registered before a
// reference such as "@Probe:UiTestProbe" can be resolved.
static void registerUiTestProbe() {
  testsupport::registerOnce<UiTestProbe>("UiTestProbe", [](auto& t) {
    t.handler("Take", &UiTestProbe::take);
    t.handler("Ping", &UiTestProbe::ping);
  });
}

namespace {
using namespace ui;

// Resolves "@Path" and "@Path:Type" references against the world, like the scene loader.
class TestLoad : public LoadContext {
 public:
  explicit TestLoad(World& w) : world_(w) {}
  // Only queues the request; its slot is not filled until resolve() runs.
  void deferRef(RefRequest r) override { pending_.push_back(std::move(r)); }
  // Must run while the object that was read into is still in place, since the results are written
  // through the stored slots. A failing ASSERT returns from this function only, so the calling
  // test goes on with the remaining references unresolved.
  void resolve() {
    for (RefRequest& r : pending_) {
      // Drops the "@" and splits at the last colon: "@Probe:UiTestProbe" gives path "Probe" and
      // type "UiTestProbe". Without a colon the type stays empty and the choice is left to pick.
      std::string path = r.path.substr(1), type;
      if (const size_t colon = path.rfind(':'); colon != std::string::npos) {
        type = path.substr(colon + 1);
        path.resize(colon);
      }
      GameObject* go = world_.find(path);
      ASSERT_NE(go, nullptr) << r.path;
      // The request itself decides which object under that name it wants, the game object or one
      // of its components. The slot then receives an id, not a pointer.
      Object* target = r.pick(go, type);
      ASSERT_NE(target, nullptr) << r.path;
      *r.slot = target->id();
    }
    pending_.clear();
  }

 private:
  World& world_;
  std::vector<RefRequest> pending_;
};

class UiInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerUiTestProbe();
    resetProcessState();
    log::setEcho(false);
    Screen::setSize(800, 600);  // the canvas reference size: one unit per pixel
    canvas = w.createObject("Canvas")->addComponent<Canvas>();
    probe = w.createObject("Probe")->addComponent<UiTestProbe>();
    w.addSystem(&inputSystem);
    w.addSystem(&ui);
  }
  void TearDown() override { resetProcessState(); }

  // An element of the given size centred at `centre`: screen pixels directly under a canvas,
  // an offset from the parent's centre under another element.
  GameObject* element(const char* name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
    if (!parent) parent = canvas->transform();
    GameObject* go = w.createObject(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    const bool underCanvas = parent->gameObject()->getComponent<Canvas>() != nullptr;
    // Anchored at the canvas corner, anchoredPosition equals touch coordinates; at the centre it
    // becomes an offset. A button at {400, 300} sized {200, 100} thus covers x 300..500 and y
    // 250..350, the numbers most tests here rely on. Only the direct parent is checked for a
    // Canvas.
    rt->anchorMin = rt->anchorMax = underCanvas ? Vec2{0, 0} : Vec2{0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->anchoredPosition = centre;
    return go;
  }
  // Reads the bindings through the type's field reader, as content would be, and resolves them
  // before returning. Targets must therefore exist before the call. Malformed bindings throw
  // FieldError out of read.
  Button* button(const char* name, Vec2 centre, Vec2 size, const char* bindings, Transform* parent = nullptr) {
    GameObject* go = element(name, centre, size, parent);
    go->addComponent<ui::Image>();
    auto* b = go->addComponent<Button>();
    TestLoad load(w);
    typeOf<Button>().findField("onClick")->read(b, json::parse(bindings), load);
    load.resolve();
    return b;
  }
  void frame() { w.frame(1.0 / 60); }
  // Spreads press, optional move and release over three frames, so the UI sees each state on its
  // own. The middle frame runs even without a move.
  void tap(Vec2 down, Vec2 up, int finger = 0) {
    input::pushTouchDown(finger, down);
    frame();
    if (up != down) input::pushTouchMove(finger, up);
    frame();
    input::pushTouchUp(finger, up);
    frame();
  }

  World w;
  InputSystem inputSystem;
  UiSystem ui;
  Canvas* canvas = nullptr;
  UiTestProbe* probe = nullptr;
};

TEST_F(UiInputTest, ASmallControlTakesAFingersSizeAndTheNearestControlTakesTheMargin) {
  // On a panel that takes touches, two buttons 30 pixels high and 6 apart: a finger's 44 pixels
  // (96 to the inch) reach past both.
  element("Panel", {400, 300}, {400, 300})->addComponent<ui::Image>();
  Button* upper =
      button("Upper", {400, 318}, {120, 30}, R"([{ "target": "@Probe", "handler": "Take", "arg": "upper" }])");
  Button* lower =
      button("Lower", {400, 282}, {120, 30}, R"([{ "target": "@Probe", "handler": "Take", "arg": "lower" }])");
  struct Case {
    float y;
    const char* took;  // null: nothing clicked
  };
  const Case cases[] = {
      {301.5f, "text upper"},  // between them, nearer the upper one
      {299, "text lower"},     // nearer the lower one
      {337, "text upper"},     // in the upper one's margin, over the panel
      {318, "text upper"},     // on it
      {343, nullptr},          // past every margin: the panel's
  };
  for (const Case& c : cases) {
    probe->calls.clear();
    tap({400, c.y}, {400, c.y});
    if (c.took)
      EXPECT_EQ(probe->calls, std::vector<std::string>{c.took}) << "a tap at y " << c.y;
    else
      EXPECT_TRUE(probe->calls.empty()) << "a tap at y " << c.y;
  }
  Rect area;
  ASSERT_TRUE(ui.touchArea(upper->gameObject(), area));
  EXPECT_NEAR(area.height, 44, 1e-3);
  EXPECT_NEAR(area.width, 120, 1e-3);  // wide enough already
  // On a screen of twice the density a finger covers twice the pixels.
  Screen::setDpi(192);
  frame();
  ASSERT_TRUE(ui.touchArea(upper->gameObject(), area));
  EXPECT_NEAR(area.height, 88, 1e-3);
  Screen::setDpi(0);
  // A control that cannot be used takes no margin; one drawn over a margin hides it.
  lower->interactable = false;
  probe->calls.clear();
  tap({400, 263}, {400, 263});
  EXPECT_TRUE(probe->calls.empty());
  element("Overlay", {400, 345}, {400, 30})->addComponent<ui::Image>();
  tap({400, 337}, {400, 337});
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(UiInputTest, BindingsCallTheirHandlersWithTheirArguments) {
  // Covers both spellings, the object form and the short "@Path.Handler" string, and each kind of
  // argument. A JSON 7 must arrive as an int and 0.5 as a float; the handlers run in the order
  // listed.
  Button* b = button("Play", {400, 300}, {200, 100}, R"([
    { "target": "@Probe", "handler": "Take", "arg": 7 },
    { "target": "@Probe:UiTestProbe", "handler": "Take", "arg": "MainMenu" },
    "@Probe:UiTestProbe.Ping",
    { "target": "@Probe", "handler": "Take", "arg": 0.5 },
    { "target": "@Probe", "handler": "Take" }
  ])");
  ASSERT_EQ(b->onClick.size(), 5u);
  input::pushTouchDown(0, {400, 300});
  frame();
  EXPECT_TRUE(probe->calls.empty());  // a button clicks on release
  EXPECT_TRUE(b->isPressed());
  input::pushTouchUp(0, {400, 300});
  frame();
  const std::vector<std::string> expected = {"int 7", "text MainMenu", "ping", "float 0.500000", "none"};
  EXPECT_EQ(probe->calls, expected);
  EXPECT_FALSE(b->isPressed());

  // A binding names its target in reports the way content wrote it.
  const json written = typeOf<Button>().findField("onClick")->write(b);
  EXPECT_EQ(written[1]["target"], "@Probe:UiTestProbe");
  EXPECT_EQ(written[1]["arg"], "MainMenu");
}

TEST_F(UiInputTest, PressClicksOnlyWhenItBeginsAndEndsOnAnInteractableButton) {
  struct Case {
    const char* name;
    Vec2 down, up;
    bool interactable;
    int clicks;
  };
  // The button covers x 300..500 and y 250..350. Its left and bottom edges belong to it and its
  // right and top edges do not, which is why {300, 250} clicks and {500, 350} misses.
  const Case cases[] = {
      {"on and off the button", {400, 300}, {420, 310}, true, 1},
      {"slid off before release", {400, 300}, {700, 300}, true, 0},
      {"slid on from outside", {700, 300}, {400, 300}, true, 0},
      {"not interactable", {400, 300}, {400, 300}, false, 0},
      {"edge pixel inside", {300, 250}, {300, 250}, true, 1},
      {"edge pixel outside", {500, 350}, {500, 350}, true, 0},
  };
  Button* b = button("Go", {400, 300}, {200, 100}, R"(["@Probe.Ping"])");
  for (const Case& c : cases) {
    probe->calls.clear();
    b->interactable = c.interactable;
    tap(c.down, c.up);
    EXPECT_EQ(static_cast<int>(probe->calls.size()), c.clicks) << c.name;
  }
  // Clicking from code obeys the same flag.
  probe->calls.clear();
  b->interactable = false;
  b->click();
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(UiInputTest, AFingerHeldOffTheControlsLaysOutOnlyAsItGoesDown) {
  // A joystick's finger stays down for the whole match; only the touch's start is hit-tested.
  button("Go", {400, 300}, {200, 100}, R"(["@Probe.Ping"])");
  // Well outside the button, so this finger presses nothing and can be held without a target.
  input::pushTouchDown(0, {50, 50});
  frame();
  const uint64_t down = ui.layoutCount();
  EXPECT_EQ(down, 1u);
  // Neither holding still nor moving may add a layout while the finger has no target; the count is
  // compared with the one taken just after the touch.
  for (int i = 0; i < 5; ++i) frame();
  input::pushTouchMove(0, {60, 60});
  frame();
  EXPECT_EQ(ui.layoutCount(), down);
  // A second finger on the button is still routed, and its press still follows the layout.
  input::pushTouchDown(1, {400, 300});
  frame();
  input::pushTouchUp(1, {400, 300});
  frame();
  EXPECT_EQ(probe->calls.size(), 1u);
  // Lifting the idle finger must not count as a click on the button that the other finger used.
  input::pushTouchUp(0, {60, 60});
  frame();
  EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(UiInputTest, LaysOutOnlyForFingersAndQueriesAndSeesTheSceneAsItIs) {
  Button* b = button("Play", {400, 300}, {200, 100}, R"([{ "target": "@Probe", "handler": "Take", "arg": 1 }])");
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(ui.layoutCount(), 0u) << "no finger, nothing drawn: nothing to lay out";
  tap({400, 300}, {400, 300});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"int 1"}));
  const uint64_t afterTap = ui.layoutCount();
  // The press and the release each need a current layout. This is a lower bound, so more layouts
  // during the tap are allowed; the idle frames after it must add none.
  EXPECT_GE(afterTap, 2u);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(ui.layoutCount(), afterTap);
  // A query between layouts sees the button where it is now, and nothing once it is gone.
  b->getComponent<RectTransform>()->anchoredPosition = {100, 100};
  frame();
  EXPECT_EQ(ui.raycast({100, 100}), b->gameObject());
  EXPECT_EQ(ui.raycast({400, 300}), nullptr);
  w.destroy(b->gameObject());
  frame();
  EXPECT_EQ(ui.raycast({100, 100}), nullptr);
  tap({100, 100}, {100, 100});
  EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(UiInputTest, TopMostTargetWinsAndThePressDoesNotFallThrough) {
  Button* lower = button("Lower", {400, 300}, {200, 100}, R"([{ "target": "@Probe", "handler": "Take", "arg": 1 }])");
  // Covers x 350..550 against 300..500 for the lower one. They overlap from 350 to 500, so x = 460
  // hits both and x = 320 only the lower.
  Button* upper = button("Upper", {450, 300}, {200, 100}, R"([{ "target": "@Probe", "handler": "Take", "arg": 2 }])");
  (void)lower;
  tap({460, 300}, {460, 300});  // both cover it: the later sibling draws on top
  tap({320, 300}, {320, 300});  // only the lower one
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"int 2", "int 1"}));

  // A higher sorting order wins over hierarchy order.
  probe->calls.clear();
  auto* overlay = w.createObject("Overlay")->addComponent<Canvas>();
  overlay->sortingOrder = 5;
  // A full-screen image with no button of its own. It still takes the press, so nothing beneath it
  // is clicked.
  element("Panel", {400, 300}, {800, 600}, overlay->transform())->addComponent<ui::Image>();
  tap({460, 300}, {460, 300});
  EXPECT_TRUE(probe->calls.empty());  // the panel swallows the press
  EXPECT_NE(ui.raycast({460, 300}), upper->gameObject());

  overlay->sortingOrder = -5;  // now under the first canvas
  tap({460, 300}, {460, 300});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"int 2"}));
}

TEST_F(UiInputTest, ChildGraphicsPassPressesToTheirButtonAndHiddenObjectsTakeNone) {
  Button* b = button("Play", {400, 300}, {200, 100}, R"(["@Probe.Ping"])");
  // The label over the button is not a target; an icon is, and it belongs to the button.
  auto* label = element("Label", {0, 0}, {200, 100}, b->transform())->addComponent<Text>();
  label->text = "Play";
  // Sits at the button's centre, right where the tap lands. The press has to climb from the icon
  // to the button above it in the hierarchy, and must click it once, not once per graphic.
  element("Icon", {0, 0}, {40, 40}, b->transform())->addComponent<ui::Image>();
  tap({400, 300}, {400, 300});
  EXPECT_EQ(probe->calls.size(), 1u);

  // Inactive, disabled or collapsed (scale 0, as the overlays hide) buttons take nothing.
  struct Case {
    const char* name;
    void (*hide)(Button*);
    void (*show)(Button*);
  };
  const Case cases[] = {
      {"inactive", [](Button* x) { x->gameObject()->setActive(false); },
       [](Button* x) { x->gameObject()->setActive(true); }},
      {"disabled", [](Button* x) { x->setEnabled(false); }, [](Button* x) { x->setEnabled(true); }},
      {"scale 0",
       [](Button* x) {
         // The object stays active and the button enabled; only its area shrinks to nothing, so
         // hit testing has to notice the scale.
         x->transform()->setLocalScale({0, 0, 0});
       },
       [](Button* x) {
         x->transform()->setLocalScale({1, 1, 1});
       }},
  };
  for (const Case& c : cases) {
    probe->calls.clear();
    c.hide(b);
    tap({400, 300}, {400, 300});
    // Undone before the next case, or a later case could pass merely because an earlier one had
    // left the button hidden.
    c.show(b);
    EXPECT_TRUE(probe->calls.empty()) << c.name;
  }
}

TEST_F(UiInputTest, TwoFingersPressTwoButtonsIndependently) {
  button("A", {200, 300}, {100, 100}, R"([{ "target": "@Probe", "handler": "Take", "arg": 1 }])");
  button("B", {600, 300}, {100, 100}, R"([{ "target": "@Probe", "handler": "Take", "arg": 2 }])");
  input::pushTouchDown(0, {200, 300});
  input::pushTouchDown(1, {600, 300});
  frame();
  // The finger that went down second lifts first. Its click must go to button B and leave finger
  // 0's press on A alive, hence the order "int 2", "int 1".
  input::pushTouchUp(1, {600, 300});
  frame();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"int 2"}));
  EXPECT_TRUE(ui.isFingerOnUi(0));
  input::pushTouchUp(0, {200, 300});
  frame();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"int 2", "int 1"}));
  EXPECT_FALSE(ui.isFingerOnUi(0));
}

TEST_F(UiInputTest, PressedAndDisabledLooksTintTheTargetGraphic) {
  Button* b = button("Tint", {400, 300}, {200, 100}, "[]");
  auto* image = b->getComponent<ui::Image>();
  // White, so that tinting leaves exactly the button's state colour in the vertices.
  image->color = {1, 1, 1, 1};
  DrawList2D dl;
  // Rebuilds the overlay on every call, since the list holds only what was drawn last. The
  // button's image is the only graphic, so vertex 0 belongs to it; at() throws if nothing was
  // drawn.
  auto drawnColour = [&] {
    dl.clear();
    ui.buildOverlay(dl, 800, 600);
    return dl.vertices.at(0).rgba;
  };
  frame();
  EXPECT_EQ(drawnColour(), DrawList2D::pack(b->normalColor));
  input::pushTouchDown(0, {400, 300});
  frame();
  EXPECT_EQ(drawnColour(), DrawList2D::pack(b->pressedColor));
  input::pushTouchMove(0, {700, 300});  // slid off: no longer looks pressed
  frame();
  EXPECT_EQ(drawnColour(), DrawList2D::pack(b->normalColor));
  input::pushTouchUp(0, {700, 300});
  b->interactable = false;
  frame();
  EXPECT_EQ(drawnColour(), DrawList2D::pack(b->disabledColor));
}

TEST_F(UiInputTest, SliderFollowsTheFingerInWholeNumbersAndReportsEachChange) {
  // A track 400 wide from x 200 to 600, values 0..10, with a handle in a slide area.
  GameObject* go = element("Age", {400, 300}, {400, 40});
  go->addComponent<ui::Image>();
  auto* slider = go->addComponent<Slider>();
  // Created with no size, then stretched by its anchors to fill the track, so the handle's anchors
  // measure along the full 400 pixels.
  GameObject* area = element("Handle Slide Area", {0, 0}, {0, 0}, go->transform());
  auto* areaRt = area->getComponent<RectTransform>();
  areaRt->anchorMin = {0, 0};
  areaRt->anchorMax = {1, 1};
  GameObject* handle = element("Handle", {0, 0}, {20, 0}, area->transform());
  handle->addComponent<ui::Image>();
  slider->handleRect = handle->getComponent<RectTransform>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  TestLoad load(w);
  typeOf<Slider>().findField("onValueChanged")->read(slider, json::parse(R"(["@Probe.Take"])"), load);
  load.resolve();

  // (300 - 200) / 400 x 10 is exactly 2.5, and the expected result is 2. Rounding with std::round
  // would give 3 and change the first report.
  input::pushTouchDown(0, {300, 310});  // a quarter along the track: jumps to 2.5 -> 2
  frame();
  input::pushTouchMove(0, {452, 300});  // 6.3 -> 6
  frame();
  input::pushTouchMove(0, {456, 300});  // 6.4 -> still 6: no report
  frame();
  input::pushTouchMove(0, {900, 300});  // beyond the end: 10
  frame();
  input::pushTouchUp(0, {900, 300});
  frame();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"float 2.000000", "float 6.000000", "float 10.000000"}));
  EXPECT_EQ(slider->value, 10);
  // The handle is placed by its anchor, which is the value's share of the range: 10 of 0..10 gives
  // x = 1.
  EXPECT_EQ(slider->handleRect->anchorMin, Vec2(1, 0));

  // Grabbing the handle keeps the offset to the finger: no jump on touch.
  probe->calls.clear();
  // Puts the handle at half of 200..600, which is x = 400, ready to be grabbed in the next step.
  slider->setValue(5);  // setValue reports too
  frame();
  input::pushTouchDown(0, {405, 300});  // the handle is centred at 400, grabbed 5 px right of it
  frame();
  EXPECT_EQ(slider->value, 5);
  // Less the 5 px grab offset, the handle's centre goes to 440: (440 - 200) / 400 x 10 = 6.
  input::pushTouchMove(0, {445, 300});  // 40 px = 1 unit further
  frame();
  EXPECT_EQ(slider->value, 6);
  input::pushTouchUp(0, {445, 300});
  frame();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"float 5.000000", "float 6.000000"}));

  slider->interactable = false;
  // Were it obeyed, this tap would give 1.25 and move the value to 1; staying at 6 shows it was
  // ignored.
  tap({250, 300}, {250, 300});
  EXPECT_EQ(slider->value, 6);
}

TEST_F(UiInputTest, SceneFileWiresCanvasButtonsAndSliders) {
  // The slider names its handle by path although the handle comes later in the text, and the
  // bindings point at a probe outside the scene. Both work only if references are resolved after
  // the objects are built.
  const char* scene = R"({ "objects": [
    { "name": "Hud", "components": [ { "type": "Canvas", "referenceResolution": [400, 300] } ], "children": [
      { "name": "Pause", "components": [
          { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-10, -10], "sizeDelta": [50, 50] },
          { "type": "Image", "sprite": "#ffffff", "color": [1, 0, 0, 1] },
          { "type": "Button", "onClick": [ "@Probe:UiTestProbe.Ping",
                                            { "target": "@Probe", "handler": "Take", "arg": "paused" } ] } ],
        "children": [ { "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Text", "text": "II", "alignment": "MiddleCenter", "fontSize": 20 } ] } ] },
      { "name": "Age", "components": [
          { "type": "RectTransform", "sizeDelta": [200, 20] },
          { "type": "Slider", "maxValue": 20, "wholeNumbers": true, "value": 5,
            "handleRect": "@Hud/Age/Handle", "onValueChanged": [ "@Probe.Take" ] } ],
        "children": [ { "name": "Handle", "components": [
          { "type": "RectTransform", "sizeDelta": [10, 0] }, { "type": "Image" } ] } ] } ] } ] })";
  SceneLoader loader(::testing::TempDir());
  LoadResult r = loader.buildScene(w, scene, "hud.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // Hands the built roots over to the world before they are looked up and touched below.
  w.adoptStaged(r.roots);

  // The canvas is 400 x 300 units on the 800 x 600 screen: the button is 100 px square, 20 px
  // in from the top-right corner.
  auto* pause = w.find("Hud/Pause")->getComponent<RectTransform>();
  // Scale is 800 / 400 = 2. The top-right pivot sits at (390, 290) units, so the 50-unit square
  // starts at (340, 240), which is (680, 480) in pixels.
  const Rect pr = pause->screenRect();
  EXPECT_NEAR(pr.x, 680, 1e-3);
  EXPECT_NEAR(pr.y, 480, 1e-3);
  EXPECT_NEAR(pr.width, 100, 1e-3);
  EXPECT_EQ(w.find("Hud/Pause/Label")->getComponent<Text>()->alignment, TextAnchor::MiddleCenter);
  tap({730, 530}, {730, 530});
  // Nothing comes before "ping": loading the slider's starting value of 5 is not reported as a
  // change.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "text paused"}));

  probe->calls.clear();
  // (500 - 200) / 400 x 20 = 15. The slider is 200 units wide, hence 400 pixels.
  tap({500, 300}, {500, 300});  // three quarters along the slider (x 200 .. 600)
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"float 15.000000"}));
}

TEST_F(UiInputTest, BadBindingsAreRejectedWithTheReason) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"(["Probe.Ping"])", "expected a target"},
      {R"(["@Probe"])", "expected \"@Path.Handler\""},
      {R"([{ "target": "@Probe" }])", "needs \"handler\""},
      {R"([{ "target": "@Probe", "handler": "Ping", "args": 1 }])", "unknown binding field \"args\""},
      {R"([{ "target": "@Probe", "handler": "Take", "arg": {"x": 1} }])", "expected an argument"},
  };
  Button* b = button("B", {400, 300}, {10, 10}, "[]");
  for (const Case& c : cases) {
    // A fresh context for each case, so references queued before a rejection do not carry over.
    // Nothing is resolved here: the errors must come from reading alone.
    TestLoad load(w);
    try {
      typeOf<Button>().findField("onClick")->read(b, json::parse(c.json), load);
      // Reached only if read did not throw, which means the bad binding was accepted.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const FieldError& e) {
      EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
  }
}

TEST_F(UiInputTest, MissingHandlerLogsOnceAndCallsNothing) {
  // An unknown handler name does not stop the binding from loading and resolving; it shows up when
  // the button is clicked.
  Button* b = button("B", {400, 300}, {100, 100}, R"(["@Probe.NoSuchHandler"])");
  b->click();
  b->click();
  size_t n = 0;
  // The comparison adds 1 for each matching line, so two clicks must still leave a total of one.
  for (const LogLine& l : log::lines()) n += l.text.find("no handler \"NoSuchHandler\"") != std::string::npos;
  EXPECT_EQ(n, 1u);
  EXPECT_TRUE(probe->calls.empty());
}

}  // namespace
}  // namespace pitch

namespace pitch {
namespace {

// Spatial navigation picks the nearest rectangle that way, in line before off to the side, and
// nothing when nothing lies that way.
TEST(UiFocus, TheNearestButtonInThePressedDirectionWins) {
  //   [A]   [B]        [C]
  //   [D]      [E]
  const std::vector<Rect> r = {
      {0, 100, 40, 20}, {60, 100, 40, 20}, {200, 100, 40, 20}, {0, 50, 40, 20}, {90, 50, 40, 20}};
  struct Case {
    int from;
    Vec2 dir;
    int to;
  };
  const Case cases[] = {
      {0, {1, 0}, 1},                    // the next in the row, not the far one
      {1, {1, 0}, 2},                    // past E, which is off to the side and below
      {0, {0, -1}, 3},                   // straight down
      {1, {0, -1}, 4},                   // overlapping across wins over D, nearer but off to the side
      {3, {1, 0}, 4},                    // in its row
      {2, {1, 0}, -1},                   // nothing further right
      {3, {-1, 0}, -1}, {4, {0, 1}, 1},  // up to the one it overlaps
  };
  for (const Case& c : cases) EXPECT_EQ(ui::nearestInDirection(r, c.from, c.dir), c.to) << c.from << " " << c.to;
  EXPECT_EQ(ui::nearestInDirection(r, 7, {1, 0}), -1);
}

}  // namespace

// A screen with a focus group: the focus starts on its main action (the next one when the first
// cannot be pressed), arrows and Enter walk and press, Escape presses the back button, a page
// over the screen hides its buttons, and the ring is for keys only.
TEST_F(UiInputTest, TheFocusStartsOnTheMainActionAndKeysWalkAndPress) {
  ASSERT_TRUE(Input::loadConfigText(R"({ "buttons": { "Submit": ["return"], "Cancel": ["escape"] },
      "axes": { "Menu X": { "negative": ["left"], "positive": ["right"] },
                "Menu Y": { "negative": ["down"], "positive": ["up"] } } })",
                                    "menu keys"));
  Button* off = button("Off", {100, 300}, {80, 40}, R"(["@Probe:UiTestProbe.Take"])");
  off->interactable = false;
  Button* play =
      button("Play", {300, 300}, {80, 40}, R"([{"target": "@Probe:UiTestProbe", "handler": "Take", "arg": "play"}])");
  Button* shop =
      button("Shop", {500, 300}, {80, 40}, R"([{"target": "@Probe:UiTestProbe", "handler": "Take", "arg": "shop"}])");
  Button* back =
      button("Back", {300, 100}, {80, 40}, R"([{"target": "@Probe:UiTestProbe", "handler": "Take", "arg": "back"}])");
  auto* group = canvas->gameObject()->addComponent<FocusGroup>();
  group->mainActions = {off, play};
  group->backButton = back;
  input::noteDevice(input::Device::Keyboard);
  frame();
  ASSERT_EQ(ui.focused(), play) << "Off cannot be pressed";
  EXPECT_TRUE(ui.focusRingShown());
  auto press = [&](const char* key) {
    input::pushKey(key, true);
    frame();
    input::pushKey(key, false);
    frame();
  };
  press("left");
  EXPECT_EQ(ui.focused(), play) << "no button that can be pressed lies left";
  press("right");
  EXPECT_EQ(ui.focused(), shop);
  press("return");
  press("escape");
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"text shop", "text back"}));
  // Held, a direction repeats after a pause.
  press("left");
  input::pushKey("down", true);
  for (int i = 0; i < 60; ++i) frame();
  input::pushKey("down", false);
  frame();
  EXPECT_EQ(ui.focused(), back);

  // A page over the screen: its own group takes over, and the buttons under its shade are out of
  // reach; when it closes the screen's main action has the focus again.
  GameObject* page = element("Page", {400, 300}, {800, 600});
  page->addComponent<ui::Image>()->raycastTarget = true;
  Button* ok = button("Ok", {0, 0}, {80, 40}, R"([{"target": "@Probe:UiTestProbe", "handler": "Take", "arg": "ok"}])",
                      page->transform());
  page->addComponent<FocusGroup>()->backButton = ok;
  frame();
  EXPECT_EQ(ui.focused(), ok);
  press("right");
  press("up");
  EXPECT_EQ(ui.focused(), ok) << "nothing under the page can be reached";
  page->setActive(false);
  frame();
  EXPECT_EQ(ui.focused(), play);
  // A finger's player sees no ring; with no group there is no focus at all.
  input::noteDevice(input::Device::TouchScreen);
  frame();
  EXPECT_FALSE(ui.focusRingShown());
  group->setEnabled(false);
  frame();
  EXPECT_EQ(ui.focused(), nullptr);
}

TEST_F(UiInputTest, APagedRowShowsAWindowfulOfCellsAndTurnsRoundAtItsEnds) {
  // A window three cells wide over a row of eight, laid out from the row's left edge.
  GameObject* window = element("Window", {400, 300}, {300, 100});
  auto* row = element("Row", {0, 0}, {800, 100}, window->transform())->getComponent<RectTransform>();
  row->anchorMin = row->anchorMax = row->pivot = {0, 0.5f};
  std::vector<Button*> cells;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Cell" + std::to_string(i);
    const std::string take = R"([{ "target": "@Probe", "handler": "Take", "arg": )" + std::to_string(i) + " }]";
    cells.push_back(button(name.c_str(), {0, 0}, {100, 100}, take.c_str(), row->transform()));
    cells.back()->transform()->setLocalPosition({100.0f * static_cast<float>(i) + 50, 0, 0});
  }
  GameObject* arrow = element("Arrow", {600, 300}, {40, 40});
  auto* paged = window->addComponent<PagedRow>();
  paged->content = row;
  paged->turners = {arrow};
  frame();
  EXPECT_EQ(paged->pageCount(), 3);
  EXPECT_TRUE(arrow->activeSelf());

  // Each turn shows its page's cells where the window is, a finger taps them, and the others are
  // shrunk to nothing; the last page's two cells start where a whole page would.
  const std::function<void()> turns[] = {[] {}, [&] { paged->NextPage(); }, [&] { paged->NextPage(); },
                                         [&] { paged->NextPage(); }, [&] { paged->PreviousPage(); }};
  const int pages[] = {0, 1, 2, 0, 2};
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    turns[step]();
    frame();
    EXPECT_EQ(paged->page, pages[step]);
    for (int i = 0; i < 8; ++i) {
      const Rect r = cells[static_cast<size_t>(i)]->getComponent<RectTransform>()->screenRect();
      if (i / 3 != pages[step]) {
        EXPECT_EQ(r.width, 0) << "cell " << i;
        continue;
      }
      EXPECT_NEAR(r.x, 250 + 100 * (i % 3), 0.01f) << "cell " << i;
      probe->calls.clear();
      tap(r.center(), r.center());
      EXPECT_EQ(probe->calls, std::vector<std::string>{"int " + std::to_string(i)});
    }
  }
  paged->showCell(cells[4]->gameObject());
  EXPECT_EQ(paged->page, 1);

  // A row that fits its window has one page and no arrows.
  for (int i = 3; i < 8; ++i) w.destroy(cells[static_cast<size_t>(i)]->gameObject());
  frame();
  frame();
  EXPECT_EQ(paged->pageCount(), 1);
  EXPECT_EQ(paged->page, 0);
  EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace pitch
