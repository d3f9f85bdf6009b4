/*
 * Keeps the tree of placements. The local position, rotation and scale are what is stored; the
 * world matrix and world rotation are caches. Setters first settle an owed pose, then store the
 * local value and mark the subtree dirty, and localToWorldMatrix rebuilds the caches when somebody
 * reads them. World-space setters convert through the parent and end in the local ones.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace pitch {

Transform::~Transform() = default;

void Transform::markDirtyNow() {
  // A dirty node whose count nobody has read since it moved needs nothing more: its subtree is
  // dirty too, and whoever reads a count next sees it moved. Once a count has been read (a
  // server took note of the placement, as the physics write-back does), the next placement
  // must move it again, and the counts of the children below it, or a move by game code after
  // the write-back would never reach that server. A skeleton that moves every frame is still
  // walked once per read.
  dirty_ = true;
  countRead_ = false;
  ++changeCount_;
  if (watcher_) watcher_->placementChanged(*this);
  for (Transform* c : children_) c->markDirty();
}

void Transform::settleNow() const {
  PoseSource* source = pose_;
  // Cleared before the call, so that a setter used by the source while it writes the pose does not
  // find it still owed.
  pose_ = nullptr;
  // Taking an owed placement is a read as far as callers go: the pose was due already.
  source->settlePose(const_cast<Transform&>(*this), poseSlot_);
}

void Transform::setLocalPosition(Vec3 p) {
  settle();
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(Quat r) {
  settle();
  // Brought to unit length each time, so many small turns in a row do not drift.
  localRotation_ = r.normalized();
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  settle();
  localScale_ = s;
  markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  settle();
  if (dirty_) {
    const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
      // Climbs as far as the nearest clean ancestor, refreshing each dirty one on the way back.
      world_ = parent_->localToWorldMatrix().affineTimes(local);
      // Kept beside the matrix, because scale mixed into the matrix makes a rotation hard to read
      // back out of it.
      worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quat Transform::rotation() const {
  // Called for its effect: it brings worldRotation_ up to date.
  localToWorldMatrix();
  return worldRotation_;
}

// Multiplies the scales up the chain, 2 under 3 giving 6. Rotations are ignored, so under a turned
// parent with uneven scale the result is only an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale();
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::scale(s, p->localScale());
  return s;
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(Quat r) { setLocalRotation(parent_ ? Quat::inverse(parent_->rotation()) * r : r); }

void Transform::setPositionAndRotation(Vec3 p, Quat r) {
  setPosition(p);
  setRotation(r);
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().multiplyPoint(p); }
Vec3 Transform::inverseTransformVector(Vec3 v) const { return worldToLocalMatrix().multiplyVector(v); }

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::rotate(Vec3 e, Space space) {
  const Quat q = Quat::euler(e);
  if (space == Space::Self)
    setLocalRotation(localRotation() * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation() * Quat::angleAxis(degrees, axis));
  else
    setRotation(Quat::angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = Quat::angleAxis(degrees, axis);
  // Turns the offset from the point: (1, 0, 0) turned 180 degrees about y around the origin lands
  // on (-1, 0, 0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  const Vec3 d = worldPoint - position();
  // A point closer than about 1e-6 gives no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  setRotation(Quat::lookRotation(d, worldUp));
}

// Changes only the links, not the placement; a caller that changes the parent must mark it dirty.
// A negative index means the end. Staged objects are not entered in the world's root list.
void Transform::attach(Transform* parent, int index) {
  GameObject* go = gameObject();
  World& w = go->world();
  if (parent_) {
    auto& sib = parent_->children_;
    // Removed before the index is applied, so the index counts the others: moving A to 1 in A, B,
    // C gives B, A, C.
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else if (!go->staged_) {
    w.removeRoot(go);
  }
  parent_ = parent;
  if (parent_) {
    auto& sib = parent_->children_;
    const size_t at = index < 0 ? sib.size() : std::min(sib.size(), static_cast<size_t>(index));
    sib.insert(sib.begin() + static_cast<long>(at), this);
  } else if (!go->staged_) {
    w.insertRoot(go, index < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(index));
  }
  w.markOrderDirty();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before attach, since all three depend on the old parent. Reading them also settles an
  // owed pose, so the direct writes below are not overwritten by it.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const Vec3 scale = lossyScale();
  attach(parent, -1);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(pos) : pos;
    localRotation_ = parent_ ? (Quat::inverse(parent_->rotation()) * rot).normalized() : rot;
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // Divides out the new parent's scale: 6 under a parent of 2 becomes 3. A parent scale of 0
    // gives 0 in place of a division by zero.
    localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0};
  }
  // Needed even when the local values were kept, since the new parent changes the world placement.
  markDirty();
  gameObject()->updateActiveInHierarchy();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// An empty path gives this transform. Among children of the same name only the first is followed,
// even if the rest of the path exists only under another.
Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    // Drops the part just matched and its slash: "arm/hand" becomes "hand", then empty.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// Searches a child's whole subtree before the next child, and does not test this transform itself.
Transform* Transform::findDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name == name) return c;
    if (Transform* t = c->findDeep(name)) return t;
  }
  return nullptr;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) {
    const auto& roots = gameObject()->world().roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    // A staged object is not among the roots and reports 0.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Negative values are raised to 0, because attach would take them as the end.
void Transform::setSiblingIndex(int index) { attach(parent_, std::max(0, index)); }

// Each setParent takes the child out of children_, which is what ends the loop; world placements
// are kept.
void Transform::detachChildren() {
  while (!children_.empty()) children_.back()->setParent(nullptr, true);
}

}  // namespace pitch
