/*
 * Tracks which visit tower is being played and runs the level's camera moves. CollectTowers has to
 * fill the list first; visitTower() then turns the index into a tower or null, and the other
 * methods rely on that null. The two opening pans share an order: fit the board, block touch, mark
 * the camera as panning, place it, glide back to its origin, and let timers undo the block and the
 * mark. Darkness and light are passed on to a cached list of units.
 */
#include "game/units/LevelMap.h"

#include "engine/render/Camera.h"
#include "game/core/MotionLook.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/units/ILevelPlay.h"
#include "game/units/HomeTower.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/Unit.h"

namespace lf {

namespace {
void SetTouch(bool on) {
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->SetEnableTouch(on);
}
Vec3 CameraOrigin() {
    ILevelPlay* gc = ILevelPlay::Current();
    return gc ? gc->CameraOrigin() : Vec3{};
}
}  // namespace

void LevelMap::SetLevelLoaded(int32_t realLevelIndex, int32_t fakeLevelIndex) {
    _currentRealLevelIndex = realLevelIndex;
    _currentFakeLevelIndex = fakeLevelIndex;
}

void LevelMap::CollectTowers() {
    homeTower = Ref<HomeTower>(gameObject().GetComponentInChildren<HomeTower>(true));
    // Cleared first, so a second call, by the loader or by Start, adds no duplicates.
    visitTowers.clear();
    for (VisitTower* t : gameObject().GetComponentsInChildren<VisitTower>(true)) visitTowers.emplace_back(t);
}

void LevelMap::Start() {
    CollectTowers();
    // With no vertical pan and no second tower, neither opening pan runs, so touch has to be
    // enabled here; otherwise the pan enables it when it ends.
    if (DurationMoveCamera == 0 && visitTowers.size() == 1) SetTouch(true);
}

const std::vector<IUnit*>& LevelMap::Units() {
    // Destroyed units drop out on every call, but the board is searched again only when none is
    // left. A unit added while others live does not appear.
    std::erase_if(_units, [](const Ref<Component>& r) { return !r; });
    if (_units.empty())
        for (Component* c : gameObject().GetComponentsInChildren<Component>(true))
            if (dynamic_cast<IUnit*>(c)) _units.emplace_back(c);
    // The view is one reused buffer: the next call rewrites it, so callers must not keep the
    // reference.
    _unitView.clear();
    for (auto& r : _units)
        if (auto* u = dynamic_cast<IUnit*>(r.Get())) _unitView.push_back(u);
    return _unitView;
}

VisitTower* LevelMap::visitTower() const {
    // The index may stand one past the end: with 2 towers it is 2 once both are converted.
    if (indexVisitTower < 0 || indexVisitTower >= static_cast<int32_t>(visitTowers.size())) return nullptr;
    return visitTowers[static_cast<size_t>(indexVisitTower)].Get();
}

void LevelMap::ChangeToNewVisitTower() {
    // The conversion comes before the increment, since visitTower() reads the index.
    if (VisitTower* t = visitTower()) t->ChangeToHomeTower();
    ++indexVisitTower;
    MoveToNewVisitTower();
}

void LevelMap::MoveToNewVisitTower() {
    ILevelPlay* gc = ILevelPlay::Current();
    // At index 0 there is no previous tower to frame together with the current one.
    if (!gc || !visitTower() || indexVisitTower < 1) return;
    gc->PanCameraToBoard(2.0f);
}

namespace {
// Frames the board before an opening pan, so the pan ends on the fitted view.
Camera* CameraForPan() {
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->FitBoard(true);
    return Camera::main();
}
void PanStarted() {
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->SetCameraPanning(true);
}
void PanEnded() {
    if (ILevelPlay* gc = ILevelPlay::Current()) gc->SetCameraPanning(false);
}
}  // namespace

void LevelMap::MoveCameraVertical(RoomTower* slot) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(DurationMoveCamera > 0)) return;
    Camera* cam = CameraForPan();
    if (!cam || !slot) return;
    SetTouch(false);
    // Comes after the forced fit in CameraForPan, because a running pan holds the framing off.
    PanStarted();
    GameObject* camObject = &cam->gameObject();
    Vec3 p = camObject->transform.position();
    // Starts 5 units below the slot: a slot at y 12 puts the camera at y 7.
    camObject->transform.SetPosition({p.x, slot->transform().position().y - 5, p.z});
    Ref<GameObject> camRef(camObject);
    // Copied because the timers are bound to the camera, so their callbacks must not reach into
    // this board.
    const float duration = DurationMoveCamera;
    // The camera rests for 1 s before it glides. With a duration of 3, the pan ends and the
    // overlay shows at 4 s, and touch returns at 6 s.
    Tween::Delay(camObject->Handle(), 1.0f, [camRef, duration] {
        GameObject* c = camRef.Get();
        if (!c) return;
        // The glide may be shorter (reduced motion); what follows the pan keeps its time.
        Tween::MoveY(c, CameraOrigin().y, MotionLook::PanTravelSeconds(duration)).SetEase(Ease::Linear);
        Tween::Delay(camRef.Id(), duration, [camRef] {
            PanEnded();
            if (ILevelPlay* gc = ILevelPlay::Current()) gc->ShowFighterOverlay();
            // Bound to the camera, which lives as long as the scene.
            Tween::Delay(camRef.Id(), 2.0f, [] { SetTouch(true); });
        });
    });
}

void LevelMap::MoveCameraHorizontal() {
    if (!hasNewVisitTower()) return;
    Camera* cam = CameraForPan();
    VisitTower* current = visitTower();
    VisitTower* next = visitTowers[static_cast<size_t>(indexVisitTower + 1)].Get();
    if (!cam || !current || !next) return;
    SetTouch(false);
    PanStarted();
    GameObject* camObject = &cam->gameObject();
    Vec3 p = camObject->transform.position();
    // The view opens halfway between the two towers: x 4 and 10 give 7.
    float mid = (current->transform().position().x + next->transform().position().x) * 0.5f;
    camObject->transform.SetPosition({mid, p.y, p.z});
    constexpr float kSeconds = 1.0f;
    Tween::MoveX(camObject, CameraOrigin().x, MotionLook::PanTravelSeconds(kSeconds)).SetEase(Ease::Linear);
    // Timed by the full second and not by the glide, so reduced motion does not return touch
    // earlier.
    Tween::Delay(camObject->Handle(), kSeconds, [] {
        PanEnded();
        SetTouch(true);
    });
}

void LevelMap::ResetSelectVisitTower() {
    VisitTower* t = visitTower();
    if (!t) return;
    for (auto& r : t->slots)
        if (RoomTower* room = r.Get()) room->UpdateStatusSelectRoom(false, false);
}

void LevelMap::DarknessRise() {
    // The loop walks the shared view, so a unit's handler must not call Units() itself.
    for (IUnit* u : Units()) u->DarknessRise();
}

void LevelMap::LightReturn() {
    for (IUnit* u : Units()) u->LightReturn();
}

}  // namespace lf
