#include "minigames/drill/Goal_Script.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace minigames::drill {

using pitch::Vec3;

void Goal_Script::reflect(pitch::TypeBuilder<Goal_Script>& t) {
  t.field("red", &Goal_Script::red);
  t.field("arrayOriginalVertices", &Goal_Script::arrayOriginalVertices);
}

void Goal_Script::start() {
  pitch::MeshRenderer* net = red.get();
  pitch::Mesh* mesh = net ? net->mesh() : nullptr;
  if (!mesh) return;
  arrayOriginalVertices = mesh->vertices;
  normals_ = mesh->normals;
  normals_.resize(arrayOriginalVertices.size(), Vec3::zero());
  restWorld_.resize(arrayOriginalVertices.size());
  placedAt_ = net->transform()->changeCount() - 1;
}

bool Goal_Script::bulge(Vec3 ball) {
  pitch::MeshRenderer* net = red.get();
  pitch::Mesh* mesh = net ? net->mesh() : nullptr;
  const size_t n = arrayOriginalVertices.size();
  if (!mesh || mesh->vertices.size() != n || restWorld_.size() != n) return false;
  const pitch::Transform* t = net->transform();
  // Goals stand still: the world positions of the rest shape are worked out again only when the
  // net has been moved.
  if (t->changeCount() != placedAt_) {
    const pitch::Mat4& toWorld = t->localToWorldMatrix();
    for (size_t i = 0; i < n; ++i) restWorld_[i] = toWorld.multiplyPoint(arrayOriginalVertices[i]);
    placedAt_ = t->changeCount();
  }
  const Vec3 local = t->inverseTransformPoint(ball);
  const Vec3* rest = arrayOriginalVertices.data();
  const Vec3* world = restWorld_.data();
  const Vec3* normal = normals_.data();
  Vec3* out = mesh->vertices.data();
  bool moved = false;
  for (size_t i = 0; i < n; ++i) {
    const float dist = Vec3::distance(world[i], ball);
    const Vec3 v = local - rest[i];
    if (dist < kReach && Vec3::dot(v, normal[i]) > 0) {
      out[i] = rest[i] + v / (dist + 0.1f);
      moved = true;
    } else {
      out[i] = rest[i];
    }
  }
  // A net at rest that stays at rest needs no new upload.
  if (moved || !atRest_) mesh->touch();
  atRest_ = !moved;
  return moved;
}

void Goal_Script::onTriggerStay(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball")) return;
  if (!bulge(other->transform()->position())) return;
  if (pitch::Rigidbody* body = other->attachedRigidbody()) {
    if (!slowed_) ballDrag_ = body->drag();
    body->setDrag(kNetDrag);
    slowed_ = true;
  }
}

void Goal_Script::onTriggerExit(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball") || !slowed_) return;
  // The net's drag is for the ball in the net; out of it the ball plays as before.
  if (pitch::Rigidbody* body = other->attachedRigidbody()) body->setDrag(ballDrag_);
  slowed_ = false;
}

}  // namespace minigames::drill
