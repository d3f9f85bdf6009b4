#pragma once
// Placement of a scene object in the hierarchy. Every object has exactly one, as its first
// component. World placement is derived from the parent chain and cached until something above
// or at this node changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch {

enum class Space { World, Self };

class Transform;

// A server that keeps its own copy of where objects stand (the physics server), told of changes
// instead of looking for them: when a watched transform's world placement may have changed since
// the server last read its change count (once per read, however many moves follow), and when its
// object's layer changes. A transform has at most one watcher.
class PlacementWatcher {
 public:
  virtual void placementChanged(Transform& t) = 0;
  virtual void layerChanged(Transform& t) = 0;

 protected:
  ~PlacementWatcher() = default;
};

// Something that owes a transform its local placement and hands it over on first use: an
// animation that samples a bone only when someone reads or writes that bone (so a headless run
// samples no pose that nothing looks at). `slot` is the number it gave with the debt.
class PoseSource {
 public:
  virtual void settlePose(Transform& bone, uint32_t slot) = 0;

 protected:
  ~PoseSource() = default;
};

class Transform final : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vec3 localPosition() const {
    settle();
    return localPosition_;
  }
  Quat localRotation() const {
    settle();
    return localRotation_;
  }
  Vec3 localScale() const {
    settle();
    return localScale_;
  }
  Vec3 localEulerAngles() const { return localRotation().eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat r);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat r);
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  void setPositionAndRotation(Vec3 p, Quat r);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void setForward(Vec3 f) { setRotation(Quat::lookRotation(f)); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vec3 transformPoint(Vec3 p) const { return localToWorldMatrix().multiplyPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return Quat::inverse(rotation()) * d; }
  Vec3 transformVector(Vec3 v) const { return localToWorldMatrix().multiplyVector(v); }
  Vec3 inverseTransformVector(Vec3 v) const;

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
  void lookAt(const Transform* target, Vec3 worldUp = Vec3::up()) { lookAt(target->position(), worldUp); }

  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world placement; otherwise its local values.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* getChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  // Depth-first search of the whole subtree for the first object of that name.
  Transform* findDeep(std::string_view name) const;
  bool isChildOf(const Transform* ancestor) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  void detachChildren();

  // Bumped whenever the world placement of this node may have changed since the count was last
  // read; lets servers (physics, render) notice moves made by game code without comparing
  // matrices. Every placement after a read moves it, however many came before in the frame.
  uint32_t changeCount() const {
    countRead_ = true;
    return changeCount_;
  }

  PlacementWatcher* watcher() const { return watcher_; }
  void setWatcher(PlacementWatcher* w) { watcher_ = w; }

  // The placement is owed by `source` until this transform is next read or written (the world
  // placement below it is stale from now). A later debt replaces an earlier one.
  void deferPose(PoseSource* source, uint32_t slot) {
    pose_ = source;
    poseSlot_ = slot;
    markDirty();
  }
  // Forgets the debt without taking the placement (the source is going away).
  void dropPose(const PoseSource* source) {
    if (pose_ == source) pose_ = nullptr;
  }
  bool posePending(const PoseSource* source) const { return pose_ == source; }

 private:
  friend class GameObject;
  friend class World;
  // Most calls find the node dirty with its count unread, which needs nothing more (see
  // markDirtyNow); that test is inline, the walk out of line.
  void markDirty() {
    if (dirty_ && !countRead_) return;
    markDirtyNow();
  }
  void markDirtyNow();
  void attach(Transform* parent, int index);
  void settle() const {
    if (pose_) settleNow();
  }
  void settleNow() const;

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_;
  mutable Quat worldRotation_;
  mutable bool dirty_ = true;
  mutable bool countRead_ = false;  // changeCount() was read since it last moved
  uint32_t changeCount_ = 0;
  PlacementWatcher* watcher_ = nullptr;
  mutable PoseSource* pose_ = nullptr;
  mutable uint32_t poseSlot_ = 0;
};

}  // namespace pitch
