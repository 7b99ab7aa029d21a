#pragma once

#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

class RoomTower;

// Plays the board from the keyboard: the number keys 1-9 choose a room of the
// current visit tower and drop the hero there; the arrows choose a room and hold
// him over it (the room lights up as under a finger), Enter or Space drops him.
// It is no second set of rules: it presses on the hero, drags and releases over
// the chosen room through the input system like a finger, so the drop test,
// highlights and refusal are the drag's own.
class KeyboardDrop : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Takes a key by its SDL name; false when it is not a board key or the
    // board does not accept a move now.
    bool OnKey(std::string_view keyName);
    // No press, drag or release under way.
    bool Idle() const { return _phase == Phase::Idle; }
    // The room chosen last (index into the visit tower), -1 before any.
    int chosen() const { return _chosen; }
    // Whether the last release was taken as a move (as a drag's would be).
    bool lastDropTaken() const { return _lastDropTaken; }

    static constexpr int kPointer = 9;

private:
    enum class Phase { Idle, Press, Move, Hold };
    bool Choose(int room, bool drop);
    bool Ready() const;
    Vec2 Target() const;
    Vec2 Grip() const;
    int RoomCount() const;

    int _handler = 0;
    Phase _phase = Phase::Idle;
    int _chosen = -1;
    bool _dropWhenThere = false;
    bool _lastDropTaken = false;
    int _frame = 0;
    Vec2 _from, _at;
};

}  // namespace lf
