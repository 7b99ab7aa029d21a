#include "engine/scene/Component.h"

#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf {

uint32_t Component::SlotOf(const std::type_info& type) {
    // Keyed by the type_info's address: a type seen through two copies of its type_info gets two
    // slots, which costs a cast more, never a wrong answer. Never freed: casts may run at exit.
    static auto* slots = new std::unordered_map<const std::type_info*, uint32_t>();
    return slots->try_emplace(&type, static_cast<uint32_t>(slots->size() + 1)).first->second;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_destroyed || !_gameObject->activeInHierarchy()) return;
    if (enabled) {
        CallAwake();
        CallEnable();
    } else {
        CallDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject->activeInHierarchy();
}

void Component::CallAwake() {
    if (_awoken) return;
    _awoken = true;
    Awake();
}

void Component::CallEnable() {
    if (_enabledState || !_enabled || _destroyed) return;
    _enabledState = true;
    World::TreeChanged();
    OnEnable();
}

void Component::CallDisable() {
    if (!_enabledState) return;
    _enabledState = false;
    World::TreeChanged();
    OnDisable();
}

}  // namespace lf
