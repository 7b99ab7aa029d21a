#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace lf {

class Collider2D;

// Bit set of object layers (GameObject::layer, 0..31).
struct LayerMask {
    uint32_t bits = ~0u;
    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask None() { return {0u}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
};

// What an overlap query returns.
struct ContactFilter2D {
    LayerMask layerMask = LayerMask::All();
    bool useTriggers = true;
};

// Queries and settings of the current physics world (the PhysicsSystem's).
// With no PhysicsSystem installed, queries find nothing.
namespace Physics2D {
// World units per second squared; default (0, -9.81).
Vec2 gravity();
void SetGravity(Vec2 g);
// Colliders that overlap `collider` now (exact shapes, the collider's current
// transform; the collider itself is left out, even when disabled). Appends to
// `results` and returns how many were added.
int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
// The first collider containing the point, or null.
Collider2D* OverlapPoint(Vec2 point, const ContactFilter2D& filter = {});
int OverlapCircle(Vec2 center, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter2D& filter,
               std::vector<Collider2D*>& results);
// Whether colliders on layers a and b collide (triggers included). Default: all do.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
}  // namespace Physics2D

}  // namespace lf
