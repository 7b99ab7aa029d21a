#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/units/EGameState.h"

namespace lf {

class GameObject;
class ItemLock;
class LevelRoot;
class Player;
struct LevelFile;

// The game scene's level play controller: installs a level's board under its
// level root, keeps the state of play, switches the board's touch input and the
// pointer trail, holds the theme flags the towers read and the room template
// the towers grow from, and takes the hero's win and loss. This is the part
// the board and the hero rely on; the screens around a level (fades, popups,
// level selection) build on it.
class GameController : public Singleton<GameController> {
public:
    Ref<LevelRoot> root;
    // Template of the room a tower grows (AddSlot).
    Prefab roomTemplate;
    // Pointer trail shown while the hero is held; may be absent.
    Ref<GameObject> slicer;
    Ref<GameObject> PausePenal;
    // Seconds before the win popup; half of it before the lose popup.
    float delayWinLose = 2;

    EGameState GameState = EGameState::None;
    // A tutorial step waits for the player; the hero does not search meanwhile.
    bool IsOnboarding = false;
    bool IsJapanBackground = false;
    bool IsSeaBackground = false;
    bool IsHalloweenBackground = false;
    // Main camera position the level starts from.
    Vec3 positionCameraOrigin;
    // Tentacle decorations of the current kraken level.
    std::vector<Ref<GameObject>> Kraken0s;
    bool isSlice = false;

    // The live hero (cached while it exists); null when there is none.
    class Player* Player();
    // The live lock of the level; null when there is none.
    class ItemLock* ItemLock();
    LevelRoot* Root() const;
    const Prefab& RoomTemplate() const { return roomTemplate; }

    // Builds and installs the board of a level file (a parsed file, or a path).
    // A refused file is logged with its reason, then "Can not instantiate level!";
    // no board is installed then. Returns whether a board stands.
    bool LoadLevel(int fakeIndex, std::shared_ptr<const LevelFile> level);
    bool LoadLevel(int fakeIndex, const std::string& path);

    void OnWinLevel();
    void OnLoseLevel();
    // The board's touch input on or off.
    void SetEnableTouch(bool enabled);
    bool IsTouchEnabled() const { return _touch; }
    void SetSlicerActive(bool active);
    // The first listed tentacle plays "Die" and leaves the list.
    void RemoveKraken0();
    // The fight overlay at the end of the opening pan (counted until the overlay screen exists).
    void ShowFighterOverlay();
    int FighterOverlayShown() const { return _fighterOverlayShown; }
    bool IsPausePanelShown() const;
    // Chooses the theme flags the towers read: from the level file when it pins one, else at random.
    void ChooseBackground(const LevelFile& level);

    // Times OnWinLevel / OnLoseLevel ran for the live board.
    int WinCalls() const { return _winCalls; }
    int LoseCalls() const { return _loseCalls; }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<class Player> _player;
    Ref<class ItemLock> _itemLock;
    bool _touch = false;
    int _fighterOverlayShown = 0;
    int _winCalls = 0;
    int _loseCalls = 0;
};

}  // namespace lf
