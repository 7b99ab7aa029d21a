#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

namespace physics_detail {
struct BodyProxy;
}

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : uint8_t { Force, Impulse };

// A 2D physics body. The body follows its object's world position and rotation
// when code moves the object, and the object follows the body after each
// physics step. Colliders on the object and its children (down to the next
// body) belong to it. Settings may be changed at any time; before the body is
// in the world they are kept and applied when it enters.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    // Colliders look up their parents for a body every step; objects without this bit hold none.
    static constexpr unsigned kRole = 1u << 10;
    unsigned RoleBits() const override { return kRole; }

    RigidbodyType2D bodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // A body that does not simulate neither moves nor touches, and its colliders
    // are not found by queries.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    // Kilograms; the colliders' shapes only place the centre of mass.
    float mass() const { return _mass; }
    void SetMass(float mass);
    float linearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Force in newtons applied over the next step, or an impulse in newton-seconds.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Teleports the body (and its object) to a world position.
    void MovePosition(Vec2 position);
    Vec2 position() const;
    bool IsAwake() const;
    void WakeUp();
    bool IsInWorld() const { return _proxy != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _gravityScale = 1;
    bool _simulated = true;
    float _mass = 1;
    float _linearDrag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    Vec2 _pendingVelocity;
    float _pendingAngularVelocity = 0;
    physics_detail::BodyProxy* _proxy = nullptr;
};

}  // namespace lf
