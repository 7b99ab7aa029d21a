/*
 * Derives world values from local ones by going up through the owners' parents, and caches the
 * world matrix. The world setters convert back to local values and store them through the local
 * setters, which drop the cached matrices below.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace lf {

Transform* Transform::parent() const {
    GameObject* p = _owner.parent();
    return p ? &p->transform : nullptr;
}

Affine Transform::LocalToWorld() const {
    if (_worldDirty) {
        const Transform* p = parent();
        // The parent is brought up to date before this transform is marked clean, so a clean one
        // has clean ancestors; Invalidate relies on that when it stops early.
        _world = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
        _worldDirty = false;
    }
    return _world;
}

void Transform::Invalidate() const {
    if (_worldDirty) return;
    _worldDirty = true;
    for (const auto& child : _owner.children()) child->transform.Invalidate();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 worldPosition) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotation() const {
    float r = _localRotation;
    for (GameObject* p = _owner.parent(); p; p = p->parent()) r += p->transform._localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    // With a parent at 30 degrees and 90 wanted, 60 is stored.
    SetLocalRotation(worldDegrees - (p ? p->rotation() : 0.0f));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (GameObject* p = _owner.parent(); p; p = p->parent()) {
        Vec3 ps = p->transform._localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

}  // namespace lf
