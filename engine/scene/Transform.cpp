#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace lf {

Transform* Transform::parent() const {
    GameObject* p = _owner.parent();
    return p ? &p->transform : nullptr;
}

Affine Transform::LocalToWorld() const {
    Affine m = LocalMatrix();
    for (GameObject* p = _owner.parent(); p; p = p->parent()) m = p->transform.LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 worldPosition) {
    Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::rotation() const {
    float r = _localRotation;
    for (GameObject* p = _owner.parent(); p; p = p->parent()) r += p->transform._localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    _localRotation = worldDegrees - (p ? p->rotation() : 0.0f);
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
