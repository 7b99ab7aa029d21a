#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdsRewardTargets.h"
#include "game/ui/ILevelController.h"
#include "game/board/LevelSelection.h"
#include "game/units/ILevelPlay.h"
#include "game/core/ELevelCondition.h"
#include "game/units/EGameState.h"
#include "game/ui/IBackHandler.h"

namespace lf {

class Button;
class Camera;
class FighterOverlay;
class GameObject;
class Image;
class ItemLock;
class LevelMap;
class LevelRoot;
class LevelText;
class Localize;
class MoveOutAnimation;
class ParticleEmitter;
class Player;
struct LevelFile;

// The game scene's level play controller. It loads the level the level
// selection names, installs its board under its level root and opens it with
// a background, a fade, the quest label and the board's camera pans; it takes
// the hero's win and loss, runs their closing sequences and opens the win or
// lose popup; it offers next level, replay, skip, skip by rewarded video,
// pause and return home. It owns the camera's aspect fit, end-of-level zoom
// and origin, the board's touch input, the pointer trail, the background and
// the theme flags the towers read. One per game scene.
//
// Touch input is off from creation, during every fade-in and from the start
// of each load until the board allows it. The time scale is 0 only while
// paused; replay and return home restore it to 1.
class GameController : public Singleton<GameController>,
                       public ILevelController,
                       public ILevelPlay,
                       public IAdsRewardLevelSkip,
                       public IBackHandler {
public:
    // --- authored references and tuning (set by the scene builder) ------------
    Ref<Camera> UICamera;
    Ref<LevelRoot> root;
    // Template of the room a tower grows (AddSlot).
    Prefab roomTemplate;
    Ref<Localize> txtQuest;
    // The level pill; it reads the same level as the quest line.
    Ref<LevelText> levelText;
    Ref<Image> imgQuest;
    // Seconds, orthographic size and world offset from the hero of the end-of-level zoom.
    float zoomCameraDuration = 1;
    float zoomOrthoSize = 6;
    Vec2 zoomOffset{0, 1};
    Ref<ParticleEmitter> firePaper;
    // Seconds before the win popup; half of it before the lose popup.
    float delayWinLose = 2;
    // Pointer trail shown while the hero is held; may be absent.
    Ref<GameObject> slicer;
    // Full-screen fade.
    Ref<Image> overlay;
    std::vector<Ref<GameObject>> backgroundsNormal;
    std::vector<Ref<GameObject>> backgroundsHalloween;
    std::vector<Ref<MoveOutAnimation>> moveOutAnimations;
    Ref<FighterOverlay> fighterOverlay;
    // Shown on levels with an opening vertical pan.
    Ref<GameObject> opacity;
    Ref<GameObject> rescuePartyButton;
    Ref<Button> skipbtn;
    std::string skipoff, skipon;
    Ref<GameObject> PausePenal;

    // --- state ---------------------------------------------------------------
    bool isSlice = false;
    bool isZoomIn = false;
    float zoomOrthoSizeOrigin = 0;
    // The pending popup call of a win or loss.
    TweenHandle sequence;
    EGameState GameState = EGameState::None;
    // A tutorial step waits for the player; the hero does not search meanwhile.
    bool IsOnboarding = false;
    bool IsJapanBackground = false;
    bool IsSeaBackground = false;
    bool IsHalloweenBackground = false;
    // Main camera position after the aspect fit; every level starts from it.
    Vec3 positionCameraOrigin;
    // Tentacle decorations of the current kraken level.
    std::vector<Ref<GameObject>> Kraken0s;
    // The pool of the random cycle (see LevelSelection).
    std::vector<int32_t> Objects;
    // A skip-by-video request is pending.
    bool waittter = false;

    // The live hero (cached while it exists); null when there is none.
    class Player* Player() override;
    // The live lock of the level; null when there is none.
    class ItemLock* ItemLock() override;
    LevelRoot* Root() const;
    const Prefab& RoomTemplate() const override { return roomTemplate; }

    // --- the level --------------------------------------------------------------
    // Loads and opens the level the selection names; `fakeIndex` is the display index.
    void LoadLevel(int fakeIndex);
    // Loads and opens this level file instead of the selection's (scripted play of a file).
    // Returns whether a board stands.
    bool LoadLevel(int fakeIndex, std::shared_ptr<const LevelFile> level);
    // The same for a level file on disk; a file that fails to load is logged with its reason.
    bool LoadLevel(int fakeIndex, const std::string& path);
    void UpdateDislayCurrentLevel(int level, ELevelCondition condition);

    // --- navigation -------------------------------------------------------------
    void OnNextLevel() override;
    void OnReplayLevel() override;
    void OnSkipLevel();
    void OnSkipLevel(std::function<void()> onAdCompleted);
    void OnvideoFreeSkip();
    void OnVideoNextscreen() override;
    void OnBackToHome() override;
    // Esc: the pause panel opens while playing, and closes again.
    void OnBack() override;
    void OnClickCastleButton();

    // --- the hero's outcome --------------------------------------------------------
    void OnWinLevel() override;
    void OnLoseLevel() override;

    // --- presentation -------------------------------------------------------------
    void MoveOutAnim();
    void MoveInAnim();
    void ShowFighterOverlay() override;
    void OpenPausePenal() override;
    void ClosePausePenal() override;
    bool IsPausePanelShown() const override;
    void SetEnableTouch(bool enabled) override;
    bool IsTouchEnabled() const override { return _touch; }
    void SetSlicerActive(bool active) override;
    // The first listed tentacle plays "Die" and leaves the list.
    void RemoveKraken0() override;
    void ZoomInCamera();
    void ZoomOutCamera();
    // Frames the board being played whole inside the screen's safe area (see
    // BoardFit): at once with `force`, otherwise only when what is shown no
    // longer fits the present view. Does nothing while zoomed in or panning.
    void AspectFit();
    void FitBoard(bool force) override;
    // Moves the camera to the frame of the present towers over `duration` seconds (linear).
    void PanCameraToBoard(float duration) override;
    static constexpr float kSettlePanSeconds = 0.3f;
    // The board's pans hold the framing off while they run (they may overlap).
    void SetCameraPanning(bool on) override;
    bool IsCameraPanning() const { return _cameraPans > 0; }

private:
    // With `settle`, a short move afterwards when the towers' bounds changed during it.
    void PanCameraToBoard(float duration, bool settle);

public:

    // --- what the board asks (ILevelPlay) ------------------------------------------
    EGameState CurrentGameState() const override { return GameState; }
    bool Onboarding() const override { return IsOnboarding; }
    LevelMap* BoardMap() const override;
    Vec3 CameraOrigin() const override { return positionCameraOrigin; }
    Theme BackgroundTheme() const override { return {IsJapanBackground, IsSeaBackground, IsHalloweenBackground}; }
    void SetKraken0s(const std::vector<Ref<GameObject>>& tentacles) override { Kraken0s = tentacles; }
    void LessonDragTurn() override;
    void LessonLanded() override;
    // The lesson of the installed level, while it is shown; null otherwise.
    GameObject* LessonObject() const;

    // Times OnWinLevel / OnLoseLevel ran for the live board.
    int WinCalls() const { return _winCalls; }
    int LoseCalls() const { return _loseCalls; }
    // Times the fight overlay was created for the live board.
    int FighterOverlayShown() const { return _fighterOverlayShown; }
    // The asset number of the level installed last (0 for a file given directly).
    int32_t LoadedAssetNumber() const { return _loadedAsset; }

    GameController();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FadeIn(std::function<void()> then);
    void FadeOut(std::function<void()> then);
    void ChooseBackground(const LevelFile* level);
    void BeginLoad(int fakeIndex);
    bool Install(int fakeIndex, std::shared_ptr<const LevelFile> level, std::string& error);
    void KillSequence();

    Ref<GameObject> _lesson;
    Ref<class Player> _player;
    Ref<class ItemLock> _itemLock;
    bool _touch = false;
    TweenHandle _pauseTimer;
    int _winCalls = 0;
    int _loseCalls = 0;
    int _fighterOverlayShown = 0;
    int32_t _loadedAsset = 0;
    int _cameraPans = 0;
    bool _framed = false;
    // Frames of a new level during which the framing follows the layout.
    static constexpr int kSettleFrames = 10;
    int _settleFrames = 0;
};

}  // namespace lf
