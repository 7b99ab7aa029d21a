#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/CallbackList.h"
#include "game/core/EventController.h"

namespace lf {

// Base of a label that shows a stored total and follows the event that
// announces its changes: refreshed when it wakes and on every raise, let go
// when it is destroyed.
class TotalLabel : public Component {
protected:
    explicit TotalLabel(CallbackList<>& changed) : _changed(changed) {}
    virtual void Refresh() = 0;
    void Awake() override {
        _connection = EventController::Connect(_changed, [this] { Refresh(); });
        Refresh();
    }
    void OnDestroy() override { _connection.Disconnect(); }

private:
    CallbackList<>& _changed;
    EventConnection _connection;
};

}  // namespace lf
