#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace lf {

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
    OnEnable();
}

void Component::CallDisable() {
    if (!_enabledState) return;
    _enabledState = false;
    OnDisable();
}

}  // namespace lf
