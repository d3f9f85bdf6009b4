#pragma once
// The user interface server: lays out every canvas, routes touches to buttons and sliders, and
// hands the renderer one screen-space draw list per frame.
//
// Layout and routing run at the start of the frame (after the input snapshot), so headless runs
// click buttons exactly as windowed ones; drawing happens only when the renderer asks.
//
// Routing: a touch that begins goes to the top-most element under it that takes touches (higher
// canvas sorting order first, then later in the hierarchy, which draws on top): a graphic with
// raycastTarget, or a button or slider. The nearest button or slider at or above that element
// receives the press; a press on any other UI element is swallowed, so nothing below it sees it.
// A button clicks on release when the finger is still over it; a slider follows the finger until
// it lifts. Each finger is tracked on its own. Only active objects with enabled components draw
// and take touches.
//
// A finger is wider than many a drawn control: every interactable button and slider takes touches
// over at least ui::kMinTouchPoints each way, centred on where it is drawn. A touch that lands on
// a control itself goes to it; one that lands only in such a margin goes to the control whose
// drawn rectangle is nearest, among those drawn above whatever the touch hit.
//
// Focus: on a screen marked by a FocusGroup (FocusGroup.h), the keyboard and a controller walk
// the buttons without a pointer; the system keeps which one has the focus and draws its ring.

#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"

namespace pitch {

namespace ui {
struct SafeEdges;
class Canvas;
class FocusGroup;
class Graphic;
class Selectable;
class ScreenTexture;
}  // namespace ui

class UiSystem : public System, public OverlaySource {
 public:
  UiSystem();
  ~UiSystem() override;

  void beginFrame(World& world) override;
  void buildOverlay(DrawList2D& out, int screenWidth, int screenHeight) override;
  int order() const override { return -50; }  // after InputSystem
  int overlayOrder() const override { return 100; }

  // The top-most element under a screen point that takes touches; null when the point is off
  // the user interface. Uses this frame's layout, laying out first when the frame had none.
  GameObject* raycast(Vec2 screenPoint);
  // Where an object of this frame's layout takes touches, in screen pixels: its drawn rectangle,
  // widened to a finger's size for a button or slider; false when it is not laid out.
  bool touchArea(const GameObject* object, Rect& out);
  // The finger went down on the user interface and has not lifted; game code can ignore it.
  bool isFingerOnUi(int fingerId) const;
  // Layouts made so far, for measurement: frames with no finger down and nothing drawn make none.
  uint64_t layoutCount() const { return layouts_; }

  // The button or slider that has the keyboard's and controller's focus; null when no screen in
  // use takes it. The focus ring shows only while keys or a controller are the device in use.
  ui::Selectable* focused() const;
  ui::FocusGroup* focusGroup() const;
  bool focusRingShown() const;
  // This frame a screen took a Submit, a Cancel or a step of the focus, so game code that reads
  // the same keys (Escape pausing a match) leaves them to it.
  bool tookKeys() const { return tookKeys_; }
  // Repeats of a held direction: the first after kRepeatDelay, then every kRepeatEvery (seconds of
  // unscaled time).
  static constexpr double kRepeatDelay = 0.4, kRepeatEvery = 0.12;

 private:
  struct Node {
    GameObject* object;
    Mat4 toScreen;
    Rect rect;
    Vec2 corners[4];
    Vec2 touch[4];  // where it takes touches: the corners, widened for a control
    uint32_t firstGraphic, graphicCount;
    ui::Selectable* selectable;
    bool hittable;
  };
  struct Press {
    int finger;
    Ref<ui::Selectable> target;  // empty: swallowed by an element that is not a control
  };

  void layout(World& world, int width, int height);
  void visit(Transform* t, const Rect& parentRect, const ui::SafeEdges& parentSafe, const Mat4& canvasToScreen,
             const Mat4& worldToCanvas);
  void addNode(GameObject* go, const Mat4& toScreen, const Rect& rect);
  ui::Selectable* hit(Vec2 p, GameObject** object) const;
  ui::Selectable* hitNow(World& world, Vec2 p, GameObject** object);  // lays out first if needed
  void route(World& world);
  // The focus: keys and the controller at the start of the frame, the ring when drawing.
  void navigate(World& world);
  ui::FocusGroup* topGroup() const;
  bool usable(const ui::Selectable* s) const;  // a screen is in use and this can be pressed
  void gatherFocusable(World& world);          // navItems_ and navRects_, laid out now
  bool reachable(const ui::Selectable* s);     // usable, and a finger could press it at its middle
  void fixFocus(World& world);                 // a usable focus, if the screen has one
  void step(World& world, Vec2 dir);
  void drawFocusRing(DrawList2D& out, int height);

  std::vector<ui::Canvas*> canvases_;
  // Everything of one kind in the scene as it stood at `version`, filtered each frame; each kind
  // is looked for again only by what needs it (a run without a window never needs canvases).
  template <class T>
  struct Found {
    std::vector<T*> items;
    uint64_t version = ~0ull;
    const World* in = nullptr;
    const std::vector<T*>& of(World& world) {
      if (in != &world || version != world.structureVersion()) {
        items.clear();
        world.findObjectsOfType<T>(items);
        version = world.structureVersion();
        in = &world;
      }
      return items;
    }
  };
  Found<ui::Canvas> foundCanvases_;
  Found<ui::ScreenTexture> foundScreenTextures_;
  Found<ui::FocusGroup> foundGroups_;
  uint64_t layouts_ = 0;
  bool laidOut_ = false;  // nodes_ describe the scene as it is this frame
  std::vector<Node> nodes_;
  std::vector<ui::Graphic*> graphics_;
  std::vector<Press> presses_;
  std::vector<ui::ScreenTexture*> screenTextures_;

  Ref<ui::FocusGroup> group_;
  Ref<ui::Selectable> focus_;
  int heldDirection_ = 0;  // 0 none, 1 right, 2 left, 3 up, 4 down
  double nextRepeat_ = 0;
  bool tookKeys_ = false;
  std::vector<ui::Selectable*> navItems_;
  std::vector<Rect> navRects_;
};

}  // namespace pitch
