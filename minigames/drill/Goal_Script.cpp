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
}

bool Goal_Script::bulge(Vec3 ball) {
  pitch::MeshRenderer* net = red.get();
  pitch::Mesh* mesh = net ? net->mesh() : nullptr;
  if (!mesh || mesh->vertices.size() != arrayOriginalVertices.size()) return false;
  const pitch::Transform* t = net->transform();
  const pitch::Mat4& toWorld = t->localToWorldMatrix();
  const Vec3 local = t->inverseTransformPoint(ball);
  const Vec3* rest = arrayOriginalVertices.data();
  const Vec3* normal = normals_.data();
  Vec3* out = mesh->vertices.data();
  const size_t n = arrayOriginalVertices.size();
  bool moved = false;
  for (size_t i = 0; i < n; ++i) {
    const float dist = Vec3::distance(toWorld.multiplyPoint(rest[i]), ball);
    const Vec3 v = local - rest[i];
    if (dist < kReach && Vec3::dot(v, normal[i]) > 0) {
      out[i] = rest[i] + v / (dist + 0.1f);
      moved = true;
    } else {
      out[i] = rest[i];
    }
  }
  mesh->touch();
  return moved;
}

void Goal_Script::onTriggerStay(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball")) return;
  if (!bulge(other->transform()->position())) return;
  if (pitch::Rigidbody* body = other->attachedRigidbody()) {
    if (!slowed_) ballDrag_ = body->drag;
    body->drag = kNetDrag;
    slowed_ = true;
  }
}

void Goal_Script::onTriggerExit(pitch::Collider* other) {
  if (!other || !other->gameObject()->compareTag("Ball") || !slowed_) return;
  // The net's drag is for the ball in the net; out of it the ball plays as before.
  if (pitch::Rigidbody* body = other->attachedRigidbody()) body->drag = ballDrag_;
  slowed_ = false;
}

}  // namespace minigames::drill
