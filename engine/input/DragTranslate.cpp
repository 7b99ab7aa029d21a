/*
 * Turns the movement of the holding pointer into movement of the object. Update adds each frame's
 * world offset to _remaining, then drains a share of it into the transform, also after release.
 */
#include "engine/input/DragTranslate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/input/FingerSelectable.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace lf {

void DragTranslate::Update() {
    InputSystem* input = InputSystem::Current();
    Camera* cam = camera ? camera : Camera::main();
    auto* selectable = GetComponent<FingerSelectable>();
    bool held = selectable && selectable->isSelected() && input && input->IsPressed(selectable->pointerId()) &&
                InputSystem::enabled() && (ignoreBoardSwitch || InputSystem::boardInputEnabled());
    Vec2 screenDelta{};
    if (held) {
        Vec2 pos = input->PointerPosition(selectable->pointerId());
        // A new hold or another pointer starts from its present position, so the first frame has
        // no delta and the object does not jump.
        if (!_tracking || _pointer != selectable->pointerId()) {
            _tracking = true;
            _pointer = selectable->pointerId();
            _lastScreen = pos;
        }
        screenDelta = (pos - _lastScreen) * sensitivity;
        _lastScreen = pos;
        if (cam && (screenDelta.x * screenDelta.x + screenDelta.y * screenDelta.y) > 0) {
            Vec3 here = transform().position();
            Vec2 screenHere = cam->WorldToScreenPoint(here);
            Vec3 there = cam->ScreenToWorldPoint(screenHere + screenDelta);
            _remaining += Vec2(there.x - here.x, there.y - here.y);
        }
    } else if (_tracking) {
        _tracking = false;
        _remaining = _remaining * std::clamp(inertia, 0.0f, 1.0f);
    }
    // With damping 10 and a frame of 0.1 s the share is 1 - e^-1, about 0.63 of the rest.
    float share = damping < 0 ? 1.0f : 1.0f - std::exp(-damping * Time::deltaTime());
    Vec2 step = _remaining * share;
    if (step.x * step.x + step.y * step.y <= 1e-14f) {
        // While held, a tiny rest is kept so that slow movement can add up.
        if (!held) _remaining = {};
        return;
    }
    _remaining -= step;
    Vec3 p = transform().position();
    transform().SetPosition({p.x + step.x, p.y + step.y, p.z});
    if (afterStep) {
        float ppu = cam ? 1.0f / cam->WorldUnitsPerPixel() : 1.0f;
        afterStep(step * ppu);
    }
}

void DragTranslate::OnDisable() {
    _tracking = false;
    _remaining = {};
}

}  // namespace lf
