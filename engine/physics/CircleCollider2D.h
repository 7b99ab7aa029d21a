#pragma once

#include "engine/physics/Collider2D.h"

namespace lf {

// A circle of `radius` (object-local units, scaled by the larger world scale axis) around `offset`.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Circle; }
    void LocalOutline(Vec2 out[4], int& count, float& r) const override {
        out[0] = offset;
        count = 1;
        r = radius;
    }
};

}  // namespace lf
