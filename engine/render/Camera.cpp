/*
 * Turns a camera's placement and lens fields into matrices, point conversions and rays, and keeps
 * a list of enabled cameras per world. Enabling and disabling maintain that list, which lives in
 * the world's own state, and the static look-ups read it. Points travel from world to viewport
 * (0..1 over the rect) to screen pixels and back along the same steps. Nothing is cached: sizes
 * come from pixelRect at each call, so results follow the current Screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace pitch {

void Camera::reflect([[maybe_unused]] TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("orthographic", &Camera::orthographic);
  t.field("orthographicSize", &Camera::orthographicSize);
  t.field("clearColor", &Camera::clearColor);
  t.field("clearFlags", &Camera::clearFlags);
  t.field("depth", &Camera::depth);
  t.field("cullingMask", &Camera::cullingMask);
  t.field("rect", &Camera::rect);
}

namespace {
// A world's enabled cameras in enable order; short, and only read by look-ups and the draw phase.
struct EnabledCameras {
  std::vector<Camera*> list;
};
std::vector<Camera*>& enabledCameras(const World& world) { return world.state<EnabledCameras>().list; }
// Does nothing when the camera is not listed, so the enable, disable and destroy paths can all
// call it in any order.
void forget(Camera* c) {
  auto& list = enabledCameras(c->world());
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

void Camera::onEnable() {
  // Removing first keeps the entry unique and moves a re-enabled camera to the end of the order.
  forget(this);
  enabledCameras(world()).push_back(this);
}
void Camera::onDisable() { forget(this); }
// A camera destroyed while still listed would otherwise leave a dangling pointer for main and
// camerasOf.
Camera::~Camera() { forget(this); }

Camera* Camera::main() {
  World* w = World::current();
  if (!w) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : enabledCameras(*w)) {
    if (c->gameObject()->compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::allCameras(std::vector<Camera*>& out) {
  out.clear();
  if (World* w = World::current()) camerasOf(*w, out);
}

void Camera::camerasOf(const World& world, std::vector<Camera*>& out) {
  const auto& list = enabledCameras(world);
  out.assign(list.begin(), list.end());
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float x0 = math::clamp01(rect.x), y0 = math::clamp01(rect.y);
  const float x1 = math::clamp01(rect.x + rect.width), y1 = math::clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h)};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.width / r.height;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  return Mat4::trs(t->position(), t->rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
  // Keeps far beyond near when the two fields are equal or swapped, as the depth range is divided
  // by.
  const float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f);
  if (orthographic) {
    const float hh = orthographicSize, hw = orthographicSize * aspect();
    return Mat4::ortho(-hw, hw, -hh, hh, n, f);
  }
  return Mat4::perspective(fieldOfView, aspect(), n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 v = worldToCameraMatrix().multiplyPoint(world);  // view space, +z ahead
  if (orthographic) {
    const float hh = orthographicSize, hw = orthographicSize * aspect();
    return {(v.x / hw + 1) * 0.5f, (v.y / hh + 1) * 0.5f, v.z};
  }
  // Half the view height at distance 1. With a 90 degree view and aspect 2, a point at x 10, z 10
  // lands at (10 / 20 + 1) / 2 = 0.75.
  const float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // The divide keeps the depth's sign, so points behind the camera mirror through it.
  const float z = std::fabs(v.z) > 1e-7f ? v.z : 1e-7f;
  // Only the divisor is nudged off zero; the returned z is the true depth.
  return {(v.x / (z * t * aspect()) + 1) * 0.5f, (v.y / (z * t) + 1) * 0.5f, v.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 p) const {
  const Rect r = pixelRect();
  return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 p) const {
  const Rect r = pixelRect();
  return {(p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

// Undoes worldToViewportPoint: p.z is a depth along the forward axis, not a distance along the
// ray.
Vec3 Camera::viewportToWorldPoint(Vec3 p) const {
  const float nx = p.x * 2 - 1, ny = p.y * 2 - 1;
  Vec3 v;
  if (orthographic) {
    v = {nx * orthographicSize * aspect(), ny * orthographicSize, p.z};
  } else {
    const float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    v = {nx * p.z * t * aspect(), ny * p.z * t, p.z};
  }
  const Transform* tr = transform();
  return tr->position() + tr->rotation() * v;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vec2 p) const {
  const Vec3 origin = viewportToWorldPoint({p.x, p.y, nearClipPlane});
  if (orthographic) return {origin, transform()->forward()};
  // Any second depth on the same viewport point gives the direction; one unit past the near plane
  // keeps the two points well apart.
  const Vec3 far = viewportToWorldPoint({p.x, p.y, nearClipPlane + 1});
  return {origin, (far - origin).normalized()};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  const Vec3 v = screenToViewportPoint({screen.x, screen.y, 0});
  return viewportPointToRay({v.x, v.y});
}

}  // namespace pitch
