#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/units/EGameState.h"

namespace lf {

class Entity;
class GameObject;
class ItemLock;
class LevelMap;
class Player;
class Prefab;

// What the board's actors and towers tell and ask the level play controller.
// The hero and the items report the outcome here instead of reaching up into
// the level flow; the game scene's GameController implements it. One live
// implementation at a time: the most recently created one, as with Singleton.
class ILevelPlay {
public:
    virtual ~ILevelPlay() = default;

    // --- what the board reports ------------------------------------------------
    virtual void OnWinLevel() = 0;
    virtual void OnLoseLevel() = 0;
    virtual void SetSlicerActive(bool active) = 0;
    virtual void SetEnableTouch(bool enabled) = 0;
    virtual void ShowFighterOverlay() = 0;
    // The camera's framing of the board (see the game controller): at once
    // with `force`; a pan to the present towers' frame; the board's own pans
    // hold the framing off while they run.
    virtual void FitBoard(bool force) = 0;
    virtual void PanCameraToBoard(float duration) = 0;
    virtual void SetCameraPanning(bool on) = 0;
    // The tentacle decorations of the current kraken level.
    virtual void SetKraken0s(const std::vector<Ref<GameObject>>& tentacles) = 0;
    virtual void RemoveKraken0() = 0;
    // The tutorial's hooks: the hero's drag turn has started; he has been put
    // into a room after a drag (or a tap). Nothing without a lesson.
    virtual void LessonDragTurn() {}
    virtual void LessonLanded() {}

    // --- what the board asks ---------------------------------------------------
    virtual EGameState CurrentGameState() const = 0;
    // A tutorial step waits for the player; the hero does not search meanwhile.
    virtual bool Onboarding() const = 0;
    // The live hero and lock; null when there is none.
    virtual class Player* Player() = 0;
    virtual class ItemLock* ItemLock() = 0;
    // The board of the installed level; null when none stands.
    virtual LevelMap* BoardMap() const = 0;
    virtual bool IsPausePanelShown() const = 0;
    virtual bool IsTouchEnabled() const = 0;
    // Template of the room a tower grows.
    virtual const Prefab& RoomTemplate() const = 0;
    // Main camera position after the aspect fit; every level starts from it.
    virtual Vec3 CameraOrigin() const = 0;
    struct Theme {
        bool japan = false;
        bool sea = false;
        bool halloween = false;
    };
    // The background theme the towers dress for.
    virtual Theme BackgroundTheme() const = 0;

    // The live controller, or null outside the game scene.
    static ILevelPlay* Current();

protected:
    // Registers `self` (the implementing component) as the live controller.
    static void Register(const Entity& self, ILevelPlay* play);
};

}  // namespace lf
