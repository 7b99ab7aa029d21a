#pragma once

#include "engine/physics/Collider2D.h"

namespace lf {

// A rectangle of `size` (object-local units) centred on `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    Shape shape() const override { return Shape::Box; }
    void LocalOutline(Vec2 out[4], int& count, float& radius) const override {
        Vec2 h = size * 0.5f;
        out[0] = {offset.x - h.x, offset.y - h.y};
        out[1] = {offset.x + h.x, offset.y - h.y};
        out[2] = {offset.x + h.x, offset.y + h.y};
        out[3] = {offset.x - h.x, offset.y + h.y};
        count = 4;
        radius = 0;
    }
};

}  // namespace lf
