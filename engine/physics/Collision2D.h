#pragma once

#include "engine/base/Math.h"

namespace lf {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One collision as seen by one of the two objects. Pointers are valid for the
// length of the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body (may be null)
    GameObject* gameObject = nullptr;     // the other collider's object
    Vec2 point;                           // a contact point in world units
    Vec2 normal;                          // from the other object towards this one
    Vec2 relativeVelocity;                // the other's velocity minus this one's, world units per second
};

// Implemented by components that want contacts of the colliders on their object
// (or of the colliders attached to their object's body). Called after the
// physics step, never inside it, so handlers may create, move, disable or
// destroy bodies and colliders freely.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace lf
