/*
 * Takes a gem out of physics and flies it to its collector, hiding it on arrival.
 */
#include "game/units/Gems.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace lf {

void Gems::LookUp() {
    _rigid = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
    _coll = Ref<CircleCollider2D>(GetComponent<CircleCollider2D>());
}

void Gems::Start() { LookUp(); }

void Gems::CollectByPlayer(GameObject* parent, float duration) {
    if (!_rigid && !_coll) LookUp();  // collected before its first frame
    if (auto* r = _rigid.Get()) r->SetSimulated(false);
    if (auto* c = _coll.Get()) c->SetEnabled(false);
    // Physics is already off here; without a collector the gem stays in place and visible.
    if (!parent) return;
    // Parenting comes first, so that local zero is the collector's origin and the flight follows a
    // collector that moves.
    gameObject().SetParent(parent, true);
    GameObject* self = &gameObject();
    _tween = Tween::LocalMove(self, Vec3(0, 0, 0), duration).SetEase(Ease::Linear).OnComplete([self, h = Handle()] {
        // The raw pointer is used only while this component's handle still resolves.
        if (HandleTable::Resolve(h)) self->SetActive(false);
    });
}

void Gems::Dispose() { _tween.Kill(); }

}  // namespace lf
