/*
 * Pushes an object tagged "Ball" against the board's forward axis with an impulse of 25. The body
 * comes from the collision, or else from the object itself.
 */
#include "football/SpringCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace football {

void SpringCollider::onCollisionEnter(const pitch::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Ball")) return;
  pitch::Rigidbody* body = c.rigidbody ? c.rigidbody : c.gameObject->getComponent<pitch::Rigidbody>();
  if (body) body->addForce(transform()->forward() * -kKick, pitch::ForceMode::Impulse);
}

}  // namespace football
