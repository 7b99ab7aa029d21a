/*
 * Plays the hero's drag from the keyboard by sending the InputSystem a press, moves and a release
 * as a pointer would. OnKey turns a key into a room, and Choose stores it and starts the phases;
 * Update then advances one step per frame: Press, Move to the room, Hold over it, release. Arrow
 * keys wait in Hold until a confirming key, while digits release by themselves. _at holds the last
 * pointer position, from which a changed choice travels on.
 */
#include "game/levelflow/KeyboardDrop.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/LevelRoot.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"

namespace lf {
namespace {

// Frames of the pointer's travel, and of the hold over the room before a
// number key's drop, so the chosen room is seen lit before he lands.
constexpr int kMoveFrames = 8;
// A digit pressed while idle takes 19 updates: one for the press, eight of travel and ten of hold,
// the last of which releases.
constexpr int kHoldFrames = 10;

VisitTower* CurrentVisit() {
    GameController* gc = GameController::Instance();
    LevelRoot* root = gc ? gc->Root() : nullptr;
    LevelMap* m = root ? root->LevelMap() : nullptr;
    return m ? m->visitTower() : nullptr;
}

Vec2 ToScreen(Vec3 world) {
    Camera* c = Camera::main();
    return c ? c->WorldToScreenPoint(world) : Vec2(world.x, world.y);
}

// "1".."9" and the keypad's digits: room 0..8; -1 otherwise.
int DigitRoom(std::string_view name) {
    // "Keypad 5" becomes "5" and gives room 4. "Keypad Enter" becomes "Enter", is too long for a
    // digit and gives -1, so OnKey can still treat it as a confirming key.
    if (name.starts_with("Keypad ")) name.remove_prefix(7);
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return name[0] - '1';
    return -1;
}

}  // namespace

void KeyboardDrop::Awake() {
    _handler = InputSystem::AddKeyHandler([this](std::string_view name) { return OnKey(name); });
}

// The key handler captures this, so it must not outlive the component. A drag cut short is
// released at its last position, or the pointer would stay pressed.
void KeyboardDrop::OnDestroy() {
    if (_handler) InputSystem::RemoveKeyHandler(_handler);
    _handler = 0;
    if (_phase != Phase::Idle)
        if (InputSystem* in = InputSystem::Current()) in->PointerUp(_at, kPointer, true);
    _phase = Phase::Idle;
}

int KeyboardDrop::RoomCount() const {
    VisitTower* v = CurrentVisit();
    return v ? static_cast<int>(v->slots.size()) : 0;
}

bool KeyboardDrop::Ready() const {
    GameController* gc = GameController::Instance();
    Player* p = gc ? gc->Player() : nullptr;
    return gc && p && gc->IsTouchEnabled() && InputSystem::boardInputEnabled() && p->Turn() == ETurn::Drag &&
           p->State() == EUnitState::Normal && gc->GameState == EGameState::Playing;
}

Vec2 KeyboardDrop::Grip() const {
    GameController* gc = GameController::Instance();
    Player* p = gc ? gc->Player() : nullptr;
    if (!p) return {};
    const Vec3 at = p->transform().position();
    return ToScreen({at.x, at.y + 0.7f, 0});
}

// Worked out anew in each Move frame, so the pointer still ends on the room if the camera moves on
// the way. With no tower it stays where it is.
Vec2 KeyboardDrop::Target() const {
    VisitTower* v = CurrentVisit();
    if (!v) return _at;
    RoomTower* room = _chosen >= 0 && _chosen < static_cast<int>(v->slots.size())
                          ? v->slots[static_cast<size_t>(_chosen)].Get()
                          : nullptr;
    if (!room) {
        // No such room: above the tower's roof, outside every room.
        Vec3 top = v->transform().position();
        if (auto* vrt = v->GetComponent<RectTransform>()) {
            Vec3 corners[4];
            vrt->GetWorldCorners(corners);
            // Corners 1 and 2 are the upper ones: at x 2 and 5 with y 6 they give the middle 3.5,
            // and the aim ends up at (3.5, 7.5).
            top = {(corners[1].x + corners[2].x) * 0.5f, corners[1].y, 0};
        }
        return ToScreen({top.x, top.y + 1.5f, 0});
    }
    RectTransform* rt = room->rectTransform();
    if (!rt) return ToScreen(room->transform().position());
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    return ToScreen({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0});
}

bool KeyboardDrop::OnKey(std::string_view name) {
    if (const int room = DigitRoom(name); room >= 0) return Choose(room, true);
    const int count = RoomCount();
    if (count == 0) return false;
    // Wraps around: with three rooms, Up from room 2 gives 0 and Down from room 0 gives 2. With
    // nothing chosen yet, Up starts at the first room and Down at the last.
    if (name == "Up" || name == "Right") return Choose(_chosen < 0 ? 0 : (_chosen + 1) % count, false);
    if (name == "Down" || name == "Left") return Choose(_chosen <= 0 ? count - 1 : _chosen - 1, false);
    if (name == "Return" || name == "Keypad Enter" || name == "Space") {
        if (_phase != Phase::Idle) {
            // Held over the room, it has been seen lit already: no extra wait.
            if (_phase == Phase::Hold && !_dropWhenThere) _frame = kHoldFrames;
            _dropWhenThere = true;
            return true;
        }
        // The choice is kept after a drop, so a confirming key alone repeats the drop on that
        // room.
        return _chosen >= 0 && Choose(_chosen, true);
    }
    return false;
}

bool KeyboardDrop::Choose(int room, bool drop) {
    if (_phase == Phase::Idle && !Ready()) return false;
    if (_phase != Phase::Idle && _dropWhenThere) return true;  // a drop under way finishes first
    const int count = RoomCount();
    if (count == 0) return false;
    // A room the tower does not have is still a choice: the drop then falls
    // outside every room and is refused the way a stray drag is.
    _chosen = room;
    _dropWhenThere = drop;
    if (_phase == Phase::Idle) {
        _phase = Phase::Press;
    } else {
        _phase = Phase::Move;
        _from = _at;
        _frame = 0;
    }
    return true;
}

void KeyboardDrop::Update() {
    InputSystem* in = InputSystem::Current();
    if (!in || _phase == Phase::Idle) return;
    switch (_phase) {
        case Phase::Press:
            _from = _at = Grip();
            in->PointerDown(_at, kPointer, true);
            _phase = Phase::Move;
            _frame = 0;
            break;
        case Phase::Move: {
            const Vec2 to = Target();
            ++_frame;
            const float t = static_cast<float>(_frame) / kMoveFrames;
            // At frame 2 of 8 the pointer is a quarter of the way, and at frame 8 exactly on the
            // target.
            _at = _from + (to - _from) * (t > 1 ? 1.0f : t);
            in->PointerMove(_at, kPointer, true);
            if (_frame >= kMoveFrames) {
                _phase = Phase::Hold;
                _frame = 0;
            }
            break;
        }
        case Phase::Hold:
            if (!_dropWhenThere) break;
            if (++_frame < kHoldFrames) break;
            in->PointerUp(_at, kPointer, true);
            {
                GameController* gc = GameController::Instance();
                Player* p = gc ? gc->Player() : nullptr;
                // Read straight after the release: the drop counts as taken when the hero's turn
                // is now None and he has detected the end of the drag.
                _lastDropTaken = p && p->Turn() == ETurn::None && p->IsMouseUpDragDetected();
            }
            _phase = Phase::Idle;
            _dropWhenThere = false;
            break;
        case Phase::Idle: break;
    }
}

}  // namespace lf
