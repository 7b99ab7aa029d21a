#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

class Rigidbody2D;
struct ContactFilter2D;

namespace physics_detail {
struct ColliderProxy;
}

// A shape on an object. It belongs to the nearest Rigidbody2D on the object or
// its parents; without one it is a static shape that still follows its object.
// A disabled collider (or one on an inactive object) is out of the world: it
// neither touches nor is found by queries. The shape uses the object's world
// scale. Its layer is the object's layer.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Triggers report overlaps (OnTriggerEnter2D / Exit) and do not push.
    bool isTrigger = false;
    // Centre of the shape in the object's local space.
    Vec2 offset;
    float friction = 0.4f;
    float bounciness = 0;

    // The body this collider is attached to, or null for a static shape.
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounds of the shape now.
    Rect bounds() const;
    bool IsInWorld() const { return _proxy != nullptr; }
    // Appends the colliders that overlap this one now (see Physics2D::OverlapCollider).
    int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
    // Whether the point (world units) is inside the shape.
    bool OverlapPoint(Vec2 point) const;

    enum class Shape : uint8_t { Box, Circle };
    virtual Shape shape() const = 0;
    // Box: corners in the object's local space, counter-clockwise. Circle: the centre.
    virtual void LocalOutline(Vec2 out[4], int& count, float& radius) const = 0;
    // The same in world space: the box's corners stay counter-clockwise on a
    // mirrored object; a circle's radius grows with the larger scale.
    void WorldOutline(Vec2 out[4], int& count, float& radius) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    physics_detail::ColliderProxy* _proxy = nullptr;
};

}  // namespace lf
