/*
 * Drags the figure with the pointer and settles it on release. OnPointerDown stores the return
 * point and the grip, OnDrag applies the grip, and OnPointerUp may replace the return point before
 * it moves the figure there.
 */
#include "game/units/Hero.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Util.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"

namespace lf {

namespace {
Vec2 PointerWorld(Vec2 screen) {
    Camera* camera = Camera::main();
    // Without a camera, screen coordinates serve as world ones.
    if (!camera) return screen;
    Vec3 w = camera->ScreenToWorldPoint(screen);
    return Vec2(w.x, w.y);
}
}  // namespace

void Hero::OnPointerDown(const PointerEventData& e) {
    Vec3 p = transform().position();
    originPosition = Vec2(p.x, p.y);
    Vec2 pointer = PointerWorld(e.position);
    // Keeps the figure from jumping to the pointer: grabbed at x 5 with the pointer at 4, the
    // offset is 1, and a drag to 7 puts it at 8.
    offset = Vec2(p.x - pointer.x, p.y - pointer.y);
}

void Hero::OnDrag(const PointerEventData& e) {
    Vec2 pointer = PointerWorld(e.position);
    transform().SetPosition(Vec3(pointer.x + offset.x, pointer.y + offset.y, 0));
}

void Hero::OnPointerUp(const PointerEventData& e) {
    if (VisitTower* tower = VisitTower::Instance()) {
        for (auto& ref : tower->slots) {
            RoomTower* room = ref.Get();
            RectTransform* rect = room ? room->rectTransform() : nullptr;
            if (!rect || !Util::Contains(*rect, e.position, Camera::main())) continue;
            gameObject().SetParent(&room->gameObject());
            // A room without a spawn point still becomes the parent, but the figure returns to its
            // pick-up position.
            if (RectTransform* spawn = room->spawnPoint.Get()) {
                Vec3 s = spawn->transform().position();
                originPosition = Vec2(s.x, s.y);
            }
            break;
        }
    }
    transform().SetPosition(Vec3(originPosition.x, originPosition.y, 0));
}

}  // namespace lf
