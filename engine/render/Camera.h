#pragma once
// Cameras: a perspective or orthographic view from their object's placement, looking along its
// forward axis (+z). Screen positions are pixels with the origin at the bottom-left corner, over
// the whole Screen (the window's drawable size, or the headless default), so game code that
// projects touches works the same with or without a window.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderFields.h"

namespace pitch {

enum class CameraClear { SolidColor, DepthOnly, Nothing };
PITCH_NAMED_ENUM(CameraClear, {"SolidColor", 0}, {"DepthOnly", 1}, {"Nothing", 2});

class Camera : public Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<Camera>& t);
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  Color clearColor{0.19f, 0.30f, 0.47f, 1};
  CameraClear clearFlags = CameraClear::SolidColor;
  float depth = 0;        // cameras draw in rising depth; later ones draw over earlier ones
  int cullingMask = -1;   // bit n set: objects on layer n are drawn
  Rect rect{0, 0, 1, 1};  // part of the screen drawn to, normalised

  // The enabled camera on the object tagged "MainCamera", else the first enabled camera, of the
  // current world; null when there is none.
  static Camera* main();
  // Every enabled camera of the current world, in the order they were enabled.
  static void allCameras(std::vector<Camera*>& out);
  static void camerasOf(const World& world, std::vector<Camera*>& out);

  Rect pixelRect() const;  // rect in screen pixels
  float aspect() const;
  Mat4 worldToCameraMatrix() const;  // placement only; scale of the object is ignored
  Mat4 projectionMatrix() const;

  // x, y in screen pixels; z the distance in front of the camera along its forward axis.
  Vec3 worldToScreenPoint(Vec3 world) const;
  // x, y in 0..1 over the camera's rect; z as above.
  Vec3 worldToViewportPoint(Vec3 world) const;
  // The point at distance z in front of the camera under screen pixel (x, y).
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  // From the near plane through the pixel; the direction is unit length.
  Ray screenPointToRay(Vec2 screen) const;
  Ray viewportPointToRay(Vec2 viewport) const;

  void onEnable() override;
  void onDisable() override;
  ~Camera() override;
};

}  // namespace pitch
