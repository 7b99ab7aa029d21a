/*
 * Opens a visit tower in two stages. Start collects the rooms into `slots` and applies the theme
 * at once; after a delay, one call numbers the actors' canvases and another moves the camera, both
 * reading `slots` as it stands by then.
 */
#include "game/units/VisitTower.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/Unit.h"

namespace lf {

namespace {
constexpr float kStartDelay = 0.5f;
}

VisitTower* VisitTower::Instance() {
    // An empty Ref falls through to a new search, so a failed lookup is retried on the next call.
    if (VisitTower* t = _instance.Get()) return t;
    World* w = World::Current();
    VisitTower* found = w ? w->FindObjectOfType<VisitTower>() : nullptr;
    _instance = Ref<VisitTower>(found);
    return found;
}

void VisitTower::Start() {
    CollectSlots();
    Ref<VisitTower> self(this);
    // Two independent calls, as every visit tower of the board schedules them.
    Tween::Delay(Handle(), kStartDelay, [self] {
        if (VisitTower* t = self.Get()) t->NumberedUnits();
    });
    Tween::Delay(Handle(), kStartDelay, [self] {
        VisitTower* t = self.Get();
        if (!t) return;
        LevelMap* map = t->gameObject().GetComponentInParent<LevelMap>();
        if (!map) return;
        map->MoveCameraVertical(t->slots.empty() ? nullptr : t->slots.front().Get());
        map->MoveCameraHorizontal();
    });
    ApplyTheme();
}

void VisitTower::NumberedUnits() {
    int index = 0;
    for (auto& r : slots) {
        RoomTower* room = r.Get();
        if (!room) continue;
        for (auto& u : room->units) {
            Unit* unit = u.Get();
            if (!unit) continue;
            if (Canvas* canvas = unit->gameObject().GetComponentInChildren<Canvas>(true)) {
                // A unit's canvas sorts on its own, above the board.
                canvas->overrideSorting = true;
                // The fourth unit counted has index 3: its canvas gets 8, or 33 for EnemyKraken1.
                canvas->sortingOrder = index + (unit->Class() == OccupantClass::EnemyKraken1 ? 30 : 5);
            }
            // Units without a canvas still use up an index; null ones don't.
            ++index;
        }
    }
}

}  // namespace lf
