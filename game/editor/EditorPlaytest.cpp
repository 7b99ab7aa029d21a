/*
 * Carries an edited level into the real game scene and back. Begin builds an object that survives
 * scene loads and then loads the game scene. From there Update does the driving: it waits for a
 * GameController, installs the level once, plays the queued steps frame by frame and counts down
 * after a win or loss. ReadyForMove decides when a step may start, and DriveStep keeps its place
 * between frames in _dragFrame and _next. Back only asks for the editor scene; Finish removes the
 * object, and OnDestroy then restores the ad settings.
 */
#include "game/editor/EditorPlaytest.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/editor/EditorWidgets.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/levelflow/LevelRoot.h"
#include "game/units/ItemLock.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/board/LevelFile.h"

namespace lf {

namespace {
// Seconds the end of the level stays on screen before the editor comes back.
constexpr float kLinger = 3;
}  // namespace

// _current is not set here but by the first Update, so Current() stays null until the new object
// has run a frame.
void EditorPlaytest::Begin(std::shared_ptr<const LevelFile> level, std::vector<std::string> autoplay) {
    Finish();
    GameObject* o = GameObject::Create("EditorPlaytest");
    GameObject::DontDestroyOnLoad(o);
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = 95;  // over the game's HUD and fade, under its popups
    o->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    auto* p = o->AddComponent<EditorPlaytest>();
    p->level = std::move(level);
    p->_steps = std::move(autoplay);
    // Read before the two writes below, since OnDestroy puts back exactly what was read here.
    p->_savedFull = Data::GetString(AD_KEY::ANDROID_IS_FULL, "");
    p->_savedBanner = Data::GetString(AD_KEY::ANDROID_IS_BANNER, "");
    Data::SetString(AD_KEY::ANDROID_IS_FULL, "0");
    Data::SetString(AD_KEY::ANDROID_IS_BANNER, "0");
    // Below the towers, where no drag of the hero begins or ends.
    EditorWidgets::MakeButton(o, "BackToEditor", "Back to editor", {300, 84}, {0.5f, 0}, {0, 16}, [] {
        // Looked up at the press rather than captured, so a press after the playtest has ended
        // does nothing.
        if (EditorPlaytest* t = EditorPlaytest::Current()) t->Back();
    });
    if (World* w = World::Current()) w->LoadScene(kGameSceneName);
}

// Deactivating comes first because an Update that finds _current null registers its object again.
// Clearing the pointer here makes Current() null on return, whenever the destruction itself runs.
void EditorPlaytest::Finish() {
    if (_current) {
        _current->gameObject().SetActive(false);
        GameObject::Destroy(&_current->gameObject());
        _current = nullptr;
    }
}

void EditorPlaytest::OnDestroy() {
    // Only the registered playtest clears the pointer; another one's registration is left alone.
    if (_current == this) _current = nullptr;
    Data::SetString(AD_KEY::ANDROID_IS_FULL, _savedFull);
    Data::SetString(AD_KEY::ANDROID_IS_BANNER, _savedBanner);
}

void EditorPlaytest::Back() {
    // The button and the end timer can both get here; only the first call loads the scene.
    if (_leaving) return;
    _leaving = true;
    // The time scale is global, so a pause or slow motion in the game would otherwise follow into
    // the editor.
    Time::SetTimeScale(1);
    if (World* w = World::Current()) w->LoadScene(kEditorSceneName);
}

void EditorPlaytest::Update() {
    if (!_current) _current = this;
    GameController* gc = GameController::Instance();
    if (!gc || _leaving) return;
    if (!_installed) {
        // Whether or not the controller has started, this level replaces whatever it loaded.
        _installed = true;
        // Tried once, as _installed is already set. On failure the reason is left in the session,
        // which outlives this scene, and the editor's status line shows it.
        if (!gc->LoadLevel(0, level)) {
            EditorSession::Get().status = "Play: the game scene could not build the level";
            Back();
        }
        // Steps and the end check start on the next frame, not in the one that loads the level.
        return;
    }
    if (_next < _steps.size() || _dragFrame >= 0) DriveStep();
    if (_endTimer < 0 && (gc->GameState == EGameState::Win || gc->GameState == EGameState::Lose)) {
        EditorSession::Get().status = gc->GameState == EGameState::Win ? "Play: won" : "Play: lost";
        _endTimer = kLinger;
    }
    if (_endTimer >= 0) {
        // Unscaled time keeps the countdown running when the game has stopped or slowed its clock.
        _endTimer -= Time::unscaledDeltaTime();
        if (_endTimer < 0) Back();
    }
}

bool EditorPlaytest::ReadyForMove() {
    GameController* gc = GameController::Instance();
    Player* hero = gc ? gc->Player() : nullptr;
    LevelMap* map = gc && gc->Root() ? gc->Root()->LevelMap() : nullptr;
    Camera* cam = Camera::main();
    if (!gc || !hero || !map || !cam || !gc->IsTouchEnabled()) return false;
    // The camera at rest for two frames, the rooms at full size, no key flying to its lock.
    const Vec3 c = cam->transform().position();
    // Exact comparison with the previous call: the first call at a new position gives 0, the next
    // two give 1 and 2, and 2 is enough. This runs before the hero is checked, so the camera can
    // settle while the hero is still busy.
    _stillFrames = c.x == _lastCameraX && c.y == _lastCameraY ? _stillFrames + 1 : 0;
    _lastCameraX = c.x;
    _lastCameraY = c.y;
    if (hero->Turn() != ETurn::Drag || hero->State() != EUnitState::Normal || _stillFrames < 2) return false;
    for (RoomTower* r : map->gameObject().GetComponentsInChildren<RoomTower>(true)) {
        const Vec3 s = r->transform().localScale();
        if (s.x != 1 || s.y != 1) return false;
    }
    if (ItemLock* lock = gc->ItemLock(); lock && hero->hasKey && lock->State() == EUnitState::Invalid) return false;
    return true;
}

// One call is one frame of a drag: frame 0 presses, frames 1 to 12 move, frame 13 releases. Frame
// 6 is halfway (6/12) and frame 12 is on the target. Losing the controller, hero or tower, or
// leaving the Playing state, returns early and keeps the current frame number.
void EditorPlaytest::DriveStep() {
    constexpr int kMoves = 12;
    constexpr int kPointer = 1;
    GameController* gc = GameController::Instance();
    InputSystem* in = InputSystem::Current();
    Camera* cam = Camera::main();
    if (!gc || !in || !cam || gc->GameState != EGameState::Playing) return;
    LevelMap* map = gc->Root() ? gc->Root()->LevelMap() : nullptr;
    Player* hero = gc->Player();
    VisitTower* tower = map ? map->visitTower() : nullptr;
    if (!hero || !tower) return;
    if (_dragFrame < 0) {
        if (!ReadyForMove()) return;
        _dragFrame = 0;
    }
    const Vec3 at = hero->transform().position();
    const Vec2 grip = cam->WorldToScreenPoint({at.x, at.y + 0.7f, 0});
    const std::string& step = _steps[_next];
    // Reads the number after the colon: "drag:2" gives slot 2. Without a colon, find gives npos
    // and adding 1 wraps to 0, so the whole string is parsed. Text that is no number, or a
    // negative one, becomes slot 0.
    const size_t slot = static_cast<size_t>(std::max(0, std::atoi(step.c_str() + step.find(':') + 1)));
    // Stays on the hero when the slot does not exist or its room is gone, so the step is still
    // used up, as a drag that goes nowhere.
    Vec2 target = grip;
    if (slot < tower->slots.size())
        if (RoomTower* room = tower->slots[slot].Get(); room && room->rectTransform()) {
            Vec3 corners[4];
            room->rectTransform()->GetWorldCorners(corners);
            // Opposite corners average to the room's centre. It is projected again each frame, so
            // the drag follows a moving camera, while _start stays where the press was.
            target = cam->WorldToScreenPoint({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0});
        }
    if (_dragFrame == 0) {
        _start = grip;
        in->PointerDown(grip, kPointer, true);
    } else if (_dragFrame <= kMoves) {
        in->PointerMove(_start + (target - _start) * (static_cast<float>(_dragFrame) / kMoves), kPointer, true);
    } else {
        in->PointerUp(target, kPointer, true);
        _dragFrame = -1;
        // The next step has to see the camera settle anew after this move.
        _stillFrames = 0;
        ++_next;
        return;
    }
    ++_dragFrame;
}

}  // namespace lf
