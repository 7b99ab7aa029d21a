#pragma once

#include "engine/base/Math.h"

namespace lf {

class GameObject;

// Position (with z for depth order), rotation about z in degrees and scale,
// local to the parent object; world values are derived through the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    Vec3 localPosition() const { return _localPosition; }
    float localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // World scale ignoring rotation skew.
    Vec3 lossyScale() const;

    Affine LocalMatrix() const { return Affine::Make(_localPosition, _localRotation, _localScale); }
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const;

private:
    GameObject& _owner;
    Vec3 _localPosition{0, 0, 0};
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
};

}  // namespace lf
