#pragma once
// Private to engine/physics: the Box2D side of bodies and colliders. No other
// module includes this header.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Ref.h"

namespace lf {
class Collider2D;
class Rigidbody2D;
}

namespace lf::physics_detail {

struct BodyProxy {
    Ref<Rigidbody2D> owner;
    b2Body* body = nullptr;
    // The object's world placement as last written to or read from the body;
    // a difference means code moved the object.
    Vec2 lastPosition;
    float lastRotation = 0;
};

// What a fixture was built from; a change rebuilds it.
struct ShapeKey {
    int count = 0;
    Vec2 points[4];
    float radius = 0;
    bool trigger = false;
    int layer = 0;
    float friction = 0, bounciness = 0;
    bool operator==(const ShapeKey& o) const;
};

struct ColliderProxy {
    Ref<Collider2D> owner;
    BodyProxy* attached = nullptr;  // null: own static body
    b2Body* staticBody = nullptr;   // when not attached
    b2Fixture* fixture = nullptr;
    ShapeKey key;
    bool built = false;
    Vec2 lastPosition;
    float lastRotation = 0;
};

struct ContactEvent {
    bool begin = true;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Vec2 point, normal;  // normal from a to b
};

class ContactRecorder : public b2ContactListener, public b2ContactFilter {
public:
    std::vector<ContactEvent> events;
    uint32_t ignoreMatrix[32] = {};
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    void Record(b2Contact* contact, bool begin);
};

struct WorldState {
    b2World world{b2Vec2(0, -9.81f)};
    ContactRecorder recorder;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
};

inline ColliderProxy* ProxyOf(b2Fixture* f) {
    return reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer);
}

}  // namespace lf::physics_detail
