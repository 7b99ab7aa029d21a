#pragma once

#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/base/Math.h"
#include "engine/physics/Physics2D.h"

namespace lf {

class Collider2D;
class Rigidbody2D;

namespace physics_detail {
struct WorldState;
}

// The 2D physics world (Box2D behind it). Each frame, in FixedStep: brings
// bodies and shapes up to date with their objects (new, removed, moved,
// resized), steps the world in fixed steps, moves the objects of moving
// bodies, then delivers the contacts that began or ended to the
// ICollisionHandler2D components of both objects. One per engine.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    static PhysicsSystem* Current() { return _current; }
    // Adding a system while the engine runs its system hooks is not safe: install
    // at start-up (or from a component callback, never from inside a system hook).
    static PhysicsSystem* Install(class Engine& engine);

    // Seconds per physics step, and the most steps one frame may take.
    double fixedTimeStep = 1.0 / 60.0;
    int maxStepsPerFrame = 4;
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void FixedStep(Engine& engine, float dt) override;
    // Steps the world once by `seconds` (tests, tools).
    void Simulate(float seconds);
    // Brings bodies and shapes up to date with their objects now (queries do this themselves).
    void SyncTransforms();

    int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
    int OverlapShape(const Vec2* points, int count, float radius, const ContactFilter2D& filter,
                     const Collider2D* exclude, std::vector<Collider2D*>& results);
    size_t BodyCount() const;
    size_t ColliderCount() const;

    // Used by the components.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void MarkAttachmentsDirty() { _attachDirty = true; }

private:
    void DispatchContacts();
    static inline PhysicsSystem* _current = nullptr;
    std::unique_ptr<physics_detail::WorldState> _w;
    double _accumulator = 0;
    bool _attachDirty = false;
};

}  // namespace lf
