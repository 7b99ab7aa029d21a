#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/board/LevelFile.h"
#include "game/core/ELevelCondition.h"

namespace lf {

class GameObject;
class HomeTower;
class IUnit;
class RoomTower;
class VisitTower;

// The root of a live level board: the win condition, the home tower and the
// visit towers in their order of play, which of them is current, and the
// camera moves that open the level and follow the play from tower to tower.
// One is live while a level is played; the level root creates and destroys it.
class LevelMap : public Component {
public:
    ELevelCondition condition = ELevelCondition::KillAll;
    Ref<HomeTower> homeTower;
    // Seconds of the opening vertical pan; 0: none.
    float DurationMoveCamera = 0;
    std::vector<Ref<VisitTower>> visitTowers;
    int32_t indexVisitTower = 0;
    // Every occupant object the loader built, with its place in the level file
    // (the live board's side of the solver's state; see LiveBoardState).
    std::vector<std::pair<OccupantPlace, Ref<GameObject>>> fileOccupants;

    int32_t CurrentRealLevelIndex() const { return _currentRealLevelIndex; }
    int32_t CurrentFakeLevelIndex() const { return _currentFakeLevelIndex; }
    void SetLevelLoaded(int32_t realLevelIndex, int32_t fakeLevelIndex);

    // Every IUnit below the board; built on first use.
    const std::vector<IUnit*>& Units();

    // The current visit tower; null when there is none.
    VisitTower* visitTower() const;
    bool hasNewVisitTower() const { return indexVisitTower + 1 < static_cast<int32_t>(visitTowers.size()); }

    // Converts the current visit tower, makes the next one current and pans the camera to it.
    void ChangeToNewVisitTower();
    // Camera to the frame of the previous and the current visit tower, 2 s, linear.
    void MoveToNewVisitTower();
    void MoveCameraVertical(RoomTower* slot);
    void MoveCameraHorizontal();
    // Hides every highlight of the current visit tower.
    void ResetSelectVisitTower();
    void DarknessRise();
    void LightReturn();

    // Collects the towers from the descendants (the board's start does it; the loader too).
    void CollectTowers();

protected:
    void Start() override;

private:
    int32_t _currentRealLevelIndex = 0;
    int32_t _currentFakeLevelIndex = 0;
    std::vector<Ref<Component>> _units;
    std::vector<IUnit*> _unitView;
};

}  // namespace lf
