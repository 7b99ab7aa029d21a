/*
 * Keeps a body's settings in plain fields and, while the object is in the physics world, passes
 * changes on to the Box2D body behind _proxy. Setters of a setting store the value first and stop
 * there when no proxy exists. Velocity and position are read from the live body if there is one.
 * Changes of type, enabled state, mass or transform must come outside a world step, because Box2D
 * does not accept them while it is stepping.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"

namespace lf {

namespace {
// Degrees in one radian, about 57.3. Box2D works in radians, so spin is multiplied by this when
// read and divided by it when written.
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}

// A body still in the world must be taken out before its memory goes. The system itself may
// already be gone, hence the null test.
Rigidbody2D::~Rigidbody2D() {
    if (_proxy)
        if (auto* s = PhysicsSystem::Current()) s->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (auto* s = PhysicsSystem::Current()) s->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (auto* s = PhysicsSystem::Current()) s->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _type = type;
    if (!_proxy) return;
    b2BodyType t = type == RigidbodyType2D::Dynamic ? b2_dynamicBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    _proxy->body->SetType(t);
    // Box2D recomputes mass from the shapes when the type changes, so the chosen mass has to be
    // put back.
    if (t == b2_dynamicBody) SetMass(_mass);
    _proxy->body->SetAwake(true);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (!_proxy) return;
    _proxy->body->SetGravityScale(scale);
    _proxy->body->SetAwake(true);  // a sleeping body would not notice
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    if (!_proxy) return;
    _proxy->body->SetEnabled(simulated);
    if (simulated) _proxy->body->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses become a tiny positive one, which keeps the divisions by _mass
    // finite.
    _mass = mass > 0 ? mass : 1e-4f;
    if (!_proxy) return;
    b2Body* body = _proxy->body;
    if (body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    // Starts again from the shapes' own mass, so an earlier override is not what gets scaled.
    body->ResetMassData();
    body->GetMassData(&md);
    if (md.mass > 0) {
        // Inertia grows in proportion to mass: shapes giving mass 4 and inertia 2, with _mass 1,
        // end up with inertia 0.5. The centre of mass stays where the shapes put it.
        md.I *= _mass / md.mass;
        md.mass = _mass;
    } else {
        md.mass = _mass;
        md.center.SetZero();
        md.I = _freezeRotation ? 0 : _mass * 0.05f;
    }
    body->SetMassData(&md);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    _linearDrag = drag;
    if (_proxy) _proxy->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (_proxy) _proxy->body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (!_proxy) return;
    _proxy->body->SetFixedRotation(freeze);
    // Box2D also resets the mass data when this flag changes, which would lose the chosen mass.
    SetMass(_mass);
}

Vec2 Rigidbody2D::velocity() const {
    if (!_proxy) return _pendingVelocity;
    b2Vec2 v = _proxy->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    _pendingVelocity = v;
    if (!_proxy) return;
    _proxy->body->SetLinearVelocity(b2Vec2(v.x, v.y));
    _proxy->body->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    return _proxy ? _proxy->body->GetAngularVelocity() * kRadToDeg : _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _pendingAngularVelocity = degreesPerSecond;
    if (!_proxy) return;
    _proxy->body->SetAngularVelocity(degreesPerSecond / kRadToDeg);
    _proxy->body->SetAwake(true);
}

// An impulse divided by mass is a change of velocity: before the body enters the world, 6 on a
// mass of 2 adds 3 to the pending velocity.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!_proxy) {
        // Not in the world yet: an impulse still counts; a force over no step does nothing.
        if (mode == ForceMode2D::Impulse && _type == RigidbodyType2D::Dynamic) _pendingVelocity += force / _mass;
        return;
    }
    if (mode == ForceMode2D::Impulse) _proxy->body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else _proxy->body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_proxy) return;
    if (mode == ForceMode2D::Impulse) _proxy->body->ApplyAngularImpulse(torque, true);
    else _proxy->body->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    Vec3 cur = transform().position();
    transform().SetPosition(Vec3(p.x, p.y, cur.z));
    if (!_proxy) return;
    _proxy->body->SetTransform(b2Vec2(p.x, p.y), _proxy->body->GetAngle());
    _proxy->body->SetAwake(true);
    // Read back from the object instead of copied from p, so it equals what the transform reports
    // even if storing p rounded it.
    _proxy->lastPosition = transform().position().xy();
}

Vec2 Rigidbody2D::position() const {
    if (!_proxy) return transform().position().xy();
    b2Vec2 p = _proxy->body->GetPosition();
    return {p.x, p.y};
}

bool Rigidbody2D::IsAwake() const { return _proxy && _proxy->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_proxy) _proxy->body->SetAwake(true);
}

}  // namespace lf
