#pragma once

#include <cstring>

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
    void SetLocalPosition(Vec3 p) {
        if (Changes(p, _localPosition)) _localPosition = p, Invalidate();
    }
    void SetLocalRotation(float degrees) {
        if (Changes(degrees, _localRotation)) _localRotation = degrees, Invalidate();
    }
    void SetLocalScale(Vec3 s) {
        if (Changes(s, _localScale)) _localScale = s, Invalidate();
    }

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // World scale ignoring rotation skew.
    Vec3 lossyScale() const;

    Affine LocalMatrix() const { return Affine::Make(_localPosition, _localRotation, _localScale); }
    // Kept from one call to the next until this transform or one above it changes.
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const;
    // The world matrix of this transform and everything below it must be worked out again (the
    // object moved to another parent). A dirty transform has only dirty ones below it, so the
    // walk stops at the first.
    void Invalidate() const;

private:
    // Bit for bit, so that a set of the same value keeps the matrix and any other set drops it.
    template <class T>
    static bool Changes(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) != 0;
    }
    GameObject& _owner;
    Vec3 _localPosition{0, 0, 0};
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    mutable Affine _world{};
    mutable bool _worldDirty = true;
};

}  // namespace lf
