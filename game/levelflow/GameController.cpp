/*
 * Drives a level from loading to its outcome and on to the next one. A load resets the per-level
 * state in BeginLoad, picks a background, has the LevelRoot install the board and then lets the
 * black overlay fade away. While the board is played, LateUpdate keeps the towers in view unless a
 * pan or the outcome's zoom owns the camera. Winning or losing schedules a popup in `sequence`;
 * navigation fades to black first and swaps the board behind it. Delayed callbacks hold a Ref to
 * the controller, since the scene may be gone when they run.
 */
#include "game/daily/NotiQuestController.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/Onboarding.h"

#include <algorithm>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/core/AchievementResources.h"
#include "game/core/ConfigResources.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/core/MotionLook.h"
#include "game/core/QuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/rewards/LosePopup.h"
#include "game/rewards/WinPopup.h"
#include "game/board/DataBridge.h"
#include "game/levelflow/BoardFit.h"
#include "game/levelflow/FighterOverlay.h"
#include "game/units/HomeTower.h"
#include "game/board/LevelFile.h"
#include "game/units/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/levelflow/LevelText.h"
#include "game/units/VisitTower.h"
#include "game/ui/MoveOutAnimation.h"
#include "game/ui/PopupController.h"
#include "game/ui/RatingPopup.h"
#include "game/units/ItemLock.h"
#include "game/units/Player.h"

namespace lf {

namespace {
constexpr const char* kCannotInstantiate = "Can not instantiate level!";
constexpr const char* kHomeScene = "HomeScene";
constexpr const char* kGameScene = "GameScene";

void PlaySound(SoundType t) {
    if (SoundController* sc = SoundController::Instance()) sc->PlayOnce(t);
}

PopupController* Popups() { return PopupController::Instance(); }

void DismissAllPopups() {
    if (PopupController* p = Popups()) p->DismissAll();
}

// Part of a board that is being torn down (its root or an ancestor is pending destruction).
bool Dying(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (g->IsBeingDestroyed()) return true;
    return false;
}

// The first-clear flag of the level number won (before it is raised), if it has one.
void SetFirstClearFlag(int32_t level) {
    using Getter = bool (*)();
    using Setter = void (*)(bool);
    struct Flag {
        int32_t level;
        Getter get;
        Setter set;
    };
    static const Flag flags[] = {
        {0, &Data::FlagPlayLevel1, &Data::SetFlagPlayLevel1},   {1, &Data::FlagPlayLevel2, &Data::SetFlagPlayLevel2},
        {2, &Data::FlagPlayLevel3, &Data::SetFlagPlayLevel3},   {3, &Data::FlagPlayLevel4, &Data::SetFlagPlayLevel4},
        {4, &Data::FlagPlayLevel5, &Data::SetFlagPlayLevel5},   {5, &Data::FlagPlayLevel6, &Data::SetFlagPlayLevel6},
        {6, &Data::FlagPlayLevel7, &Data::SetFlagPlayLevel7},   {7, &Data::FlagPlayLevel8, &Data::SetFlagPlayLevel8},
        {8, &Data::FlagPlayLevel9, &Data::SetFlagPlayLevel9},   {9, &Data::FlagPlayLevel10, &Data::SetFlagPlayLevel10},
        {14, &Data::FlagPlayLevel15, &Data::SetFlagPlayLevel15}, {19, &Data::FlagPlayLevel20, &Data::SetFlagPlayLevel20},
    };
    // A flag that is already set is not written again.
    for (const Flag& f : flags)
        if (f.level == level && !f.get()) f.set(true);
}

bool RescuePartyRuns() { return Data::TimeToRescueParty().count() > 0; }

// Accepts null, so the fade tweens can pass an overlay that may have been destroyed.
void SetAlpha(Image* img, float a) {
    if (img) img->color.a = a;
}
}  // namespace

// Registers the object as the level play in the constructor, before any lifecycle method has run.
GameController::GameController() { ILevelPlay::Register(*this, this); }

LevelRoot* GameController::Root() const { return root.Get(); }

LevelMap* GameController::BoardMap() const {
    LevelRoot* r = Root();
    return r ? r->LevelMap() : nullptr;
}

// --- lifecycle ------------------------------------------------------------------

void GameController::Awake() {
    Objects = LevelSelection::LoadPool();
    if (Image* o = overlay.Get()) {
        o->gameObject().SetActive(true);
        // The level opens from black after another scene; as the window's very first picture it
        // has nothing to fade from, and a black first frame reads as a hang. The fade still runs
        // its full time, so what follows it happens when it always does.
        RenderSystem* render = RenderSystem::Current();
        const bool firstPicture = render && !render->config().headless && !render->presentedAny();
        SetAlpha(o, firstPicture ? 0.0f : 1.0f);
    }
    // The board takes no touch until something turns it on: the end of the opening fade does so
    // for a simple board, see BeginLoad.
    SetEnableTouch(false);
}

void GameController::Start() {
    AdsController::OfferAt(AdPlace::GameStart);
    MoveInAnim();
    if (SoundController* sc = SoundController::Instance()) sc->PlayBackground(SoundType::BackgroundInGame);
    AspectFit();
    // BeginLoad puts the camera at positionCameraOrigin, so the scene's own camera position has to
    // be read before the first LoadLevel.
    if (Camera* cam = Camera::main()) positionCameraOrigin = cam->transform().position();
    // A level installed before the scene started (scripted play of a file) is
    // kept; a controller without its level root has nowhere to put one.
    if (LevelRoot* r = root.Get()) {
        if (!r->LevelMap()) LoadLevel(LevelSelection::DisplayCounter());
    } else {
        Log::Error(kCannotInstantiate);
    }
    if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(DailyQuestType::LogIntoTheGame, 1);
    if (GameObject* b = rescuePartyButton.Get()) b->SetActive(RescuePartyRuns());
}

// Connection and pointer are polled each frame: the skip button follows the network as it comes
// and goes, in both its picture and whether it can be pressed.
void GameController::Update() {
    LevelSelection::RefillPool(Objects);
    if (Button* b = skipbtn.Get()) {
        const bool online = Network::IsReachable();
        if (auto* img = b->GetComponent<Image>()) img->sprite = online ? skipon : skipoff;
        b->interactable = online;
    }
    if (isSlice)
        if (GameObject* s = slicer.Get()) {
            Camera* cam = Camera::main();
            InputSystem* in = InputSystem::Current();
            if (cam && in) {
                // The pointer is in screen pixels; the slicer is placed at the matching world
                // point, with its depth held at 0.
                Vec3 w = cam->ScreenToWorldPoint(in->PointerPosition());
                s->transform.SetPosition({w.x, w.y, 0});
            }
        }
}

void GameController::OnDestroy() {
    // A pause must not outlive its scene.
    if (_pauseTimer.IsActive() || Time::timeScale() == 0) Time::SetTimeScale(1);
    _pauseTimer.Kill();
}

void GameController::AspectFit() { FitBoard(true); }

namespace {
// The towers in view: the hero's side (the home tower, or the visit tower
// cleared last) and the current visit tower.
std::pair<Tower*, Tower*> TowersInView(LevelMap* map) {
    // With indexVisitTower 0 the left tower is home. With 2, it is visitTowers[1], the one just
    // before the current tower. The upper bound includes the list's size, so an index just past
    // the end still gives the last tower as the left one.
    if (!map) return {nullptr, nullptr};
    Tower* left = map->homeTower.Get();
    if (map->indexVisitTower >= 1 && map->indexVisitTower <= static_cast<int32_t>(map->visitTowers.size()))
        left = map->visitTowers[static_cast<size_t>(map->indexVisitTower - 1)].Get();
    return {left, map->visitTower()};
}
}  // namespace

// Frames the towers in view at once, without a tween. With `force` it does so whatever the camera
// shows now; otherwise it moves the camera just when the level has not been framed yet or the
// bounds no longer fit.
void GameController::FitBoard(bool force) {
    Camera* cam = Camera::main();
    LevelRoot* r = root.Get();
    LevelMap* map = r ? r->LevelMap() : nullptr;
    // The outcome's zoom and a running pan own the camera; a jump here would fight their tweens
    // frame by frame.
    if (!cam || !map || isZoomIn || _cameraPans > 0) return;
    auto [left, right] = TowersInView(map);
    const Rect bounds = BoardFit::BoardBounds(left, right);
    // Towers without a visible picture give an empty rectangle. Leaving here keeps _framed false,
    // so a later frame tries again.
    if (bounds.width <= 0 || bounds.height <= 0) return;
    const int w = Screen::width(), h = Screen::height();
    Vec3 p = cam->transform().position();
    if (!force && _framed && BoardFit::Shows({p.x, p.y}, cam->orthographicSize, bounds, w, h)) return;
    const BoardFrame f = BoardFit::Frame(bounds, w, h);
    cam->orthographicSize = f.orthographicSize;
    // The framed position becomes the new origin, which is where later resets put the camera back;
    // the depth stays as it was.
    positionCameraOrigin = {f.centre.x, f.centre.y, p.z};
    cam->transform().SetPosition(positionCameraOrigin);
    _framed = true;
}

void GameController::PanCameraToBoard(float duration) { PanCameraToBoard(duration, true); }

// Moves the camera to the frame of the towers now in view, over `duration` seconds. The target is
// worked out once at the start, from the bounds as they stand then. With `settle` a second, short
// move follows for what changed meanwhile; that one is called with false, so the chain ends after
// two moves.
void GameController::PanCameraToBoard(float duration, bool settle) {
    Camera* cam = Camera::main();
    LevelRoot* r = root.Get();
    LevelMap* map = r ? r->LevelMap() : nullptr;
    if (!cam || !map) return;
    auto [left, right] = TowersInView(map);
    const Rect bounds = BoardFit::BoardBounds(left, right);
    if (bounds.width <= 0 || bounds.height <= 0) return;
    const BoardFrame f = BoardFit::Frame(bounds, Screen::width(), Screen::height());
    const Vec3 p = cam->transform().position();
    // The follow-up is dropped when it would hardly show: with a half height of 9, a change below
    // 0.09 counts as none, along with shifts under 0.05 world units. A first pan is not dropped,
    // so its full time passes even when the camera is already there.
    if (!settle && std::fabs(f.orthographicSize - cam->orthographicSize) < 0.01f * cam->orthographicSize &&
        std::fabs(f.centre.x - p.x) < 0.05f && std::fabs(f.centre.y - p.y) < 0.05f)
        return;  // already there
    positionCameraOrigin = {f.centre.x, f.centre.y, p.z};
    // Counted up before the tweens start and down in the delay below; in between, FitBoard leaves
    // the camera alone.
    SetCameraPanning(true);
    Ref<Camera> c = cam;
    Ref<GameController> self = this;
    Tween::To<float>(
        cam->Handle(), [c] { return c ? c->orthographicSize : 0.0f; },
        [c](float s) {
            if (Camera* k = c.Get()) k->orthographicSize = s;
        },
        f.orthographicSize, MotionLook::PanTravelSeconds(duration))
        .SetEase(Ease::Linear);
    // With reduced motion the camera arrives early and waits: the pan's end keeps its time.
    Tween::Move(&cam->gameObject(), positionCameraOrigin, MotionLook::PanTravelSeconds(duration))
        .SetEase(Ease::Linear);
    // The delay belongs to the camera's handle, like the zoom tween, so BeginLoad's kill takes it
    // along and an old pan cannot start its second move on a new board.
    Tween::Delay(cam->Handle(), duration, [self, settle] {
        GameController* gc = self.Get();
        if (!gc) return;
        gc->SetCameraPanning(false);
        // The cleared tower changes to the home look while the camera moves: its
        // bounds at the end may be smaller than at the start. A short second move
        // frames what stands now (labels as large as the board allows).
        if (settle) gc->PanCameraToBoard(kSettlePanSeconds, false);
    });
}

// A count rather than a switch, so that overlapping pans keep the camera until the last one ends.
// It does not go below zero, so an unmatched end cannot cancel a later pan's start.
void GameController::SetCameraPanning(bool on) { _cameraPans = std::max(0, _cameraPans + (on ? 1 : -1)); }

void GameController::LateUpdate() {
    // For the first moments of a level the camera follows the board's layout
    // as it settles; from then on it only moves when something would leave the view.
    FitBoard(_settleFrames > 0);
    // Lowered after the call, so the full number of frames set in BeginLoad is framed by force.
    if (_settleFrames > 0) --_settleFrames;
}

// --- accessors ------------------------------------------------------------------

namespace {
// The cached object while it lives and is not being torn down, else the first
// such one in the loaded scenes (cached anew).
template <class T>
T* LiveCached(Ref<T>& cache) {
    // An old board waiting for its destruction can still be found beside the new one. The cache
    // therefore drops an object that is being torn down, and the search passes over such objects
    // too.
    if (T* t = cache.Get(); t && !Dying(t->gameObject())) return t;
    World* w = World::Current();
    T* found = nullptr;
    if (w)
        for (T* t : w->FindObjectsOfType<T>())
            if (!Dying(t->gameObject())) {
                found = t;
                break;
            }
    // A failed search stores an empty Ref, so the next call searches again.
    cache = Ref<T>(found);
    return found;
}
}  // namespace

Player* GameController::Player() { return LiveCached(_player); }

ItemLock* GameController::ItemLock() { return LiveCached(_itemLock); }

// --- loading ----------------------------------------------------------------------

void GameController::BeginLoad(int fakeIndex) {
    if (FighterOverlay* f = fighterOverlay.Get()) GameObject::Destroy(&f->gameObject());
    fighterOverlay.Reset();
    if (fakeIndex > 0) IsOnboarding = false;
    // A lesson left before its end starts again from its first step; the hold
    // it put on the hero goes with it (the next level's lesson sets its own).
    if (GameObject* l = _lesson.Get()) {
        GameObject::Destroy(l);
        IsOnboarding = false;
    }
    _lesson.Reset();
    // A board loaded straight over a finished one (scripted play, a test) replaces its win or lose
    // screen too: left open, that screen would keep the touch the new board needs.
    if (GameState == EGameState::Win || GameState == EGameState::Lose) DismissAllPopups();
    // Touch stays off from here through the fade, since the board changes underneath.
    SetEnableTouch(false);
    if (NotiQuestController* n = NotiQuestController::Instance()) n->Hold();
    MoveInAnim();
    PlaySound(SoundType::EnemyStart);
    Ref<GameController> self = this;
    FadeOut([self] {
        GameController* gc = self.Get();
        // The map is looked up when the fade ends, not when it starts, so that with an overlay to
        // fade it is the board installed in the meantime.
        LevelRoot* r = gc ? gc->root.Get() : nullptr;
        LevelMap* map = r ? r->LevelMap() : nullptr;
        // A board with one visit tower and no opening camera move is ready once the black is gone.
        // With a camera move or more towers this callback leaves touch off.
        if (map && map->DurationMoveCamera == 0 && map->visitTowers.size() == 1) gc->SetEnableTouch(true);
        if (NotiQuestController* n = NotiQuestController::Instance()) n->Show();
    });
    ZoomOutCamera();
    if (ParticleEmitter* p = firePaper.Get()) p->gameObject().SetActive(false);
    _winCalls = _loseCalls = 0;
    _fighterOverlayShown = 0;
    Kraken0s.clear();
    // The kill below removes the delays that would have counted their pans down again. Without
    // this reset the count would stay above zero and FitBoard would not frame the new board.
    _cameraPans = 0;
    _framed = false;
    // Together with the cleared _framed flag this makes LateUpdate frame the new board by force
    // for its first frames.
    _settleFrames = kSettleFrames;
    if (Camera* cam = Camera::main()) {
        // The last board's pans end with it.
        Tween::Kill(cam->Handle());
        Tween::Kill(&cam->gameObject());
        cam->transform().SetPosition(positionCameraOrigin);
    }
}

// Loads the level that the selection names and falls back to others if it cannot be played.
// `fakeIndex` is the number shown to the player and stays the same for a replacement; the number
// of the asset really loaded goes to _loadedAsset.
void GameController::LoadLevel(int fakeIndex) {
    BeginLoad(fakeIndex);
    DataBridge& bridge = DataBridge::Ensure();
    const int32_t number = LevelSelection::AssetNumber();
    std::string error;
    LevelAsset asset = LevelSelection::LoadAsset(number, error);
    bridge.PreloadNext();
    // Done before Install, so the look flags are set when the board is built.
    ChooseBackground(asset.file.get());
    if (Install(fakeIndex, asset.file, error)) {
        _loadedAsset = asset.number;
        bridge.PreviousLevelLoaded = asset;
        return;
    }
    // The stored level cannot be played (no asset, a broken file, a board the
    // loader refuses): play the nearest level that can, and remember it.
    std::vector<int32_t> refused{number};
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The candidate that loads is kept, and one that does not is refused,
        // so no file is read twice.
        LevelAsset found;
        // The predicate does the loading itself and leaves the asset in `found`; when Replacement
        // returns a number, its file is already there.
        int32_t next = LevelSelection::Replacement(number, [&](int32_t n) {
            if (std::find(refused.begin(), refused.end(), n) != refused.end()) return false;
            std::string ignored;
            found = LevelSelection::LoadAsset(n, ignored);
            if (!found) refused.push_back(n);
            return static_cast<bool>(found);
        });
        // Zero means that no candidate is left; the loop then ends and the error below is logged.
        if (next == 0) break;
        refused.push_back(next);
        asset = std::move(found);
        Log::Warning("GameController: level " + std::to_string(number) + " cannot be played; playing level " +
                     std::to_string(next) + " instead");
        if (Install(fakeIndex, asset.file, error)) {
            // Stored after the install succeeded, so a level that was refused is not remembered as
            // the replacement.
            LevelSelection::StoreReplacement(next);
            _loadedAsset = asset.number;
            bridge.PreviousLevelLoaded = asset;
            return;
        }
    }
    Log::Error("GameController: no level can be played");
}

// Plays a level given in memory. It comes from no numbered asset, hence the 0 in _loadedAsset, and
// there is no search for a replacement: the caller learns of a failure from the result.
bool GameController::LoadLevel(int fakeIndex, std::shared_ptr<const LevelFile> level) {
    BeginLoad(fakeIndex);
    ChooseBackground(level.get());
    _loadedAsset = 0;
    std::string error;
    return Install(fakeIndex, std::move(level), error);
}

// The file is read before BeginLoad runs, so one that cannot be parsed leaves the present board as
// it is.
bool GameController::LoadLevel(int fakeIndex, const std::string& path) {
    std::string error;
    auto file = LoadLevelFile(path, error);
    if (!file) {
        Log::Error(error);
        Log::Error(kCannotInstantiate);
        return false;
    }
    return LoadLevel(fakeIndex, std::make_shared<const LevelFile>(std::move(*file)));
}

// Hands the level to the root and builds the board. `level` may be null after a failed load: the
// root and the labels are still updated, then the method logs and returns false. GameState turns
// to Playing on success alone.
bool GameController::Install(int fakeIndex, std::shared_ptr<const LevelFile> level, std::string& error) {
    LevelRoot* r = root.Get();
    if (r) r->Initialized(fakeIndex, level);
    UpdateDislayCurrentLevel(fakeIndex, level ? level->condition : ELevelCondition::KillAll);
    std::string installError;
    if (!r || !level || !r->Install(&installError)) {
        // Replaces the caller's message just when the installer gave one, so the reason a file
        // failed to load is not lost when there was no level to install.
        if (!installError.empty()) error = installError;
        if (!error.empty()) Log::Error(error);
        Log::Error(kCannotInstantiate);
        return false;
    }
    r->DarknessRise();
    GameState = EGameState::Playing;
    LevelMap* map = r->LevelMap();
    if (map) map->SetLevelLoaded(map->CurrentRealLevelIndex(), map->CurrentFakeLevelIndex());
    // The cover object shows for boards that open with a camera move and is switched off for
    // others.
    if (GameObject* o = opacity.Get()) o->SetActive(map && map->DurationMoveCamera > 0);
    if (map && level->lesson) _lesson = BuildLesson(*level->lesson, *map, &gameObject());
    return true;
}

// A lesson that is being torn down counts as none.
GameObject* GameController::LessonObject() const {
    GameObject* l = _lesson.Get();
    return l && !Dying(*l) ? l : nullptr;
}

// The lesson hooks do nothing on a level without a lesson. The check for a dying object keeps the
// last board's lesson from answering for the new one.
void GameController::LessonDragTurn() {
    if (lf::Onboarding* o = lf::Onboarding::Instance(); o && !Dying(o->gameObject())) o->StartRound();
}

void GameController::LessonLanded() {
    if (Onboarding1* o = Onboarding1::Instance(); o && !Dying(o->gameObject())) o->ShowRound2();
    if (lf::Onboarding* o = lf::Onboarding::Instance(); o && !Dying(o->gameObject())) o->EndRound();
}

// Shows one background and derives the look flags from its name. A theme pinned by the level has
// the last word on all three flags, but does not change the picture.
void GameController::ChooseBackground(const LevelFile* level) {
    const bool rescueParty = RescuePartyRuns();
    std::vector<GameObject*> list;
    for (auto& b : rescueParty ? backgroundsHalloween : backgroundsNormal)
        if (GameObject* g = b.Get()) list.push_back(g);
    // The whole list is switched off first, so the one chosen below is the single one of it that
    // shows.
    for (GameObject* g : list) g->SetActive(false);
    GameObject* chosen = nullptr;
    // A level may name its background; otherwise one of the list at random.
    if (level && !level->background.empty())
        for (GameObject* g : list)
            if (g->name == level->background) chosen = g;
    // Also reached when the level names a background that the list does not hold.
    if (!chosen && !list.empty()) {
        // Range is used with the list's size as its upper end, so the result is a valid index. If
        // Sea is drawn at index 3 of 4 and does not fit, (3 + 1) % 4 wraps round to 0.
        size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())));
        // The sea look stands taller above the rooms: a board it would squeeze gets the next background.
        if (list[i]->name == "Sea" && list.size() > 1 && level && !level->theme && !BoardFit::FitsSeaLook(*level))
            i = (i + 1) % list.size();
        chosen = list[i];
    }
    if (chosen) chosen->SetActive(true);
    // With no background object to show, the name written in the level still decides the look.
    const std::string name = chosen ? chosen->name : (level ? level->background : std::string());
    IsJapanBackground = name == "Jav";
    IsSeaBackground = name == "Sea";
    // While the rescue party runs, one draw in two turns this look on; outside it the flag stays
    // false.
    IsHalloweenBackground = rescueParty && Random::Range(0, 2) == 0;
    // A level may also pin its towers' theme.
    if (level && level->theme) {
        IsJapanBackground = *level->theme == LevelTheme::Japanese;
        IsSeaBackground = *level->theme == LevelTheme::Sea;
        IsHalloweenBackground = *level->theme == LevelTheme::Halloween;
    }
}

// Levels count from zero and are shown from one, so level 0 reads as 1. The sum is made in 64
// bits, where the largest int does not overflow. The level label is updated even when no quest
// matches the condition.
void GameController::UpdateDislayCurrentLevel(int level, ELevelCondition condition) {
    if (LevelText* pill = levelText.Get()) pill->ShowLevel(int64_t{level} + 1);
    QuestResources* quests = ResourcesController::Quest.get();
    QuestData* quest = quests ? quests->GetQuestByCondition(condition) : nullptr;
    if (!quest) return;
    if (Localize* label = txtQuest.Get()) {
        label->Term = quest->Term();
        label->SetParameterValue("VALUE", std::to_string(int64_t{level} + 1), true);
    }
    if (Image* icon = imgQuest.Get()) icon->sprite = quest->Sprite;
}

// --- fades ----------------------------------------------------------------------------

void GameController::FadeIn(std::function<void()> then) {
    if (DataBridge::Config().EnableTest) {
        if (then) then();
        return;
    }
    Image* img = overlay.Get();
    if (!img) {
        if (then) then();
        return;
    }
    // FadeOut switches the object off at its end, so it has to be on again before it can darken.
    img->gameObject().SetActive(true);
    Ref<Image> o = img;
    Tween::To<float>(
        Handle(), [o] { return o ? o->color.a : 1.0f; },
        [o](float a) { SetAlpha(o.Get(), a); }, 1.0f, 0.3f)
        .SetEase(Ease::InCubic)
        .OnComplete(std::move(then));
}

// Clears the overlay over one second, from whatever alpha it has at the start.
void GameController::FadeOut(std::function<void()> then) {
    Image* img = overlay.Get();
    if (DataBridge::Config().EnableTest) {
        if (img) img->gameObject().SetActive(false);
        return;  // test mode runs no follow-up
    }
    if (!img) {
        if (then) then();
        return;
    }
    Ref<Image> o = img;
    Tween::To<float>(
        Handle(), [o] { return o ? o->color.a : 0.0f; },
        [o](float a) { SetAlpha(o.Get(), a); }, 0.0f, 1.0f)
        .SetEase(Ease::InCubic)
        .OnComplete([o, then = std::move(then)] {
            // Switched off rather than left clear, so the full-screen image is no longer active
            // over the board.
            if (Image* i = o.Get()) i->gameObject().SetActive(false);
            if (then) then();
        });
}

// --- navigation --------------------------------------------------------------------------

void GameController::KillSequence() {
    sequence.Kill();
    sequence = {};
}

// Moves the selection on and swaps boards behind the black. It does not raise the stored current
// level: OnWinLevel has done that after a win, and OnSkipLevel does it before calling here.
void GameController::OnNextLevel() {
    LevelSelection::Advance(Objects);
    // Closing the last popup gives the board its touch back; the fade must not have it.
    DismissAllPopups();
    // Has to follow DismissAllPopups, because closing the popups turns touch on again.
    SetEnableTouch(false);
    Ref<GameController> self = this;
    FadeIn([self] {
        GameController* gc = self.Get();
        if (!gc) return;
        if (LevelRoot* r = gc->root.Get()) r->Clear();
        if (Camera* cam = Camera::main()) cam->transform().SetPosition(gc->positionCameraOrigin);
        gc->LoadLevel(LevelSelection::DisplayCounter());
    });
}

// Restarts the level from the pause panel or after an outcome. The temporary achievement and quest
// counts are reset so that the abandoned try does not count toward them.
void GameController::OnReplayLevel() {
    if (IsPausePanelShown()) {
        // The timer goes before the scale is put back; one still pending would stop time again in
        // the middle of the restart.
        _pauseTimer.Kill();
        Time::SetTimeScale(1);
        if (GameObject* p = PausePenal.Get()) p->SetActive(false);
    }
    AdsController::OfferAt(AdPlace::Replay);
    if (auto& a = ResourcesController::Achievement) a->ResetNumberTemp();
    if (auto& dq = ResourcesController::DailyQuest) dq->ResetNumberTemp();
    DismissAllPopups();
    SetEnableTouch(false);
    Ref<GameController> self = this;
    FadeIn([self] {
        GameController* gc = self.Get();
        if (!gc) return;
        gc->KillSequence();
        if (Camera* cam = Camera::main()) cam->transform().SetPosition(gc->positionCameraOrigin);
        gc->LoadLevel(Data::CurrentLevel());
    });
}

void GameController::OnSkipLevel() { OnSkipLevel(nullptr); }

// Counts the skipped level as passed for the stored current level, without the win's flags, sounds
// or popup. The callback runs at once, while the fade to the next level is still under way.
void GameController::OnSkipLevel(std::function<void()> onAdCompleted) {
    DismissAllPopups();
    KillSequence();
    Data::SetCurrentLevel(sat::Add(Data::CurrentLevel(), 1));
    OnNextLevel();
    if (onAdCompleted) onAdCompleted();
}

void GameController::OnvideoFreeSkip() {
    // `waittter` turns further presses away while one is being handled; OnVideoNextscreen clears
    // it two seconds after it is called.
    if (!Network::IsReachable() || waittter) return;
    waittter = true;
    AdsController::SkinLevel = true;
    if (AdsController* ads = AdsController::Instance()) ads->ShowRewardedAd();
}

void GameController::OnVideoNextscreen() {
    Ref<GameController> self = this;
    Tween::Delay(Handle(), 2.0f, [self] {
        if (GameController* gc = self.Get()) gc->waittter = false;
    });
    DismissAllPopups();
    KillSequence();
    OnNextLevel();
}

// Ends any pause first, since the time scale is global and would carry over to the scene loaded
// below.
void GameController::OnBackToHome() {
    _pauseTimer.Kill();
    Time::SetTimeScale(1);
    Ref<GameController> self = this;
    FadeIn([self] {
        GameController* gc = self.Get();
        if (!gc) return;
        DismissAllPopups();
        gc->KillSequence();
        World* w = World::Current();
        if (!w) return;
        if (w->HasScene(kHomeScene)) {
            w->LoadScene(kHomeScene);
        } else {
            // Until the home scene exists the game scene starts over at the current level.
            Log::Warning("GameController: no home scene; the game scene starts again");
            w->LoadScene(kGameScene);
        }
    });
}

// Toggles the pause. Once a level is won or lost, and with no panel shown, it does nothing.
void GameController::OnBack() {
    if (IsPausePanelShown())
        ClosePausePenal();
    else if (GameState == EGameState::Playing)
        OpenPausePenal();
}

void GameController::OnClickCastleButton() {
    if (PopupController* p = Popups()) p->ShowNamed("WorldPopup", {}, ShowAction::DismissCurrent);
}

// --- the hero's outcome ----------------------------------------------------------------------

void GameController::OnWinLevel() {
    ++_winCalls;
    // Must come before the level is raised further down: a win of stored level 0 looks up row 0
    // here, and the stored level is 1 afterwards.
    SetFirstClearFlag(Data::CurrentLevel());
    if (LevelRoot* r = root.Get())
        if (LevelMap* map = r->LevelMap())
            if (VisitTower* t = map->visitTower()) t->ChangeToHomeTower();
    if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(DailyQuestType::LevelPassed, 1);
    Ref<GameController> self = this;
    Tween::Delay(Handle(), 0.5f, [self] {
        if (GameController* gc = self.Get()) gc->MoveOutAnim();
    });
    if (ParticleEmitter* p = firePaper.Get()) {
        p->gameObject().SetActive(true);
        p->Play();
    }
    Data::SetCurrentLevel(sat::Add(Data::CurrentLevel(), 1));
    Data::SetCountPlayLevel(sat::Add(Data::CountPlayLevel(), 1));
    // Compared after the raise, so the maximum names the furthest level reached, not the last one
    // won. Replaying an old level leaves it alone.
    if (Data::MaxLevel() < Data::CurrentLevel()) Data::SetMaxLevel(Data::CurrentLevel());
    GameState = EGameState::Win;
    PlaySound(SoundType::Win);
    // One outcome popup at a time: an earlier pending one is dropped before the new delay is
    // stored.
    KillSequence();
    sequence = Tween::Delay(Handle(), delayWinLose, [self] {
        GameController* gc = self.Get();
        if (!gc) return;
        DismissAllPopups();
        gc->ZoomInCamera();
        if (PopupController* p = Popups()) {
            p->Show<WinPopup>({}, ShowAction::DismissCurrent);
            // The stored level has already been raised here. With LevelShowRate at 5, the rating
            // popup comes with the win of stored level 4, the fifth one shown; DoNothing leaves
            // the win popup in place beneath it.
            if (Data::CurrentLevel() == DataBridge::Config().LevelShowRate)
                p->Show<RatingPopup>({}, ShowAction::DoNothing);
        }
    });
}

// Lets the home tower fall first and hands it the rest as a callback: the state change, the sound
// and, after half of delayWinLose, the popup. Without a home tower the callback runs at once.
void GameController::OnLoseLevel() {
    ++_loseCalls;
    LevelRoot* r = root.Get();
    LevelMap* map = r ? r->LevelMap() : nullptr;
    Tower* home = map ? static_cast<Tower*>(map->homeTower.Get()) : nullptr;
    Ref<GameController> self(this);
    auto fallen = [self] {
        GameController* gc = self.Get();
        if (!gc) return;
        gc->MoveOutAnim();
        gc->GameState = EGameState::Lose;
        PlaySound(SoundType::Lose);
        gc->KillSequence();
        gc->sequence = Tween::Delay(gc->Handle(), gc->delayWinLose * 0.5f, [self] {
            GameController* g = self.Get();
            if (!g) return;
            g->ZoomInCamera();
            if (PopupController* p = Popups()) p->Show<LosePopup>({}, ShowAction::DismissCurrent);
        });
    };
    // The state stays Playing while the home tower falls.
    if (home) {
        home->RemoveAll(fallen);
    } else {
        fallen();
    }
}

// --- presentation ---------------------------------------------------------------------------

void GameController::ZoomInCamera() {
    Camera* cam = Camera::main();
    // The word `class` is needed: inside this class the plain name Player means the accessor
    // method, which hides the type.
    class Player* hero = Player();
    if (!cam || !hero) return;
    if (Text* label = hero->TxtDamage()) label->gameObject().SetActive(false);
    Vec3 at = hero->transform().position();
    float x = at.x + zoomOffset.x;
    if (SkeletonComponent* skel = hero->Skeleton())
        if (AnimationState* st = skel->animationState())
            if (auto current = st->GetCurrent(0); current && current->name() == "Die3") x -= 1;
    // The camera keeps its depth; only x and y matter to an orthographic view.
    Tween::Move(&cam->gameObject(), Vec3(x, at.y + zoomOffset.y, cam->transform().position().z), zoomCameraDuration);
    // Saved before the zoom tween begins, because ZoomOutCamera restores this value for the next
    // board.
    zoomOrthoSizeOrigin = cam->orthographicSize;
    Ref<Camera> c = cam;
    Tween::To<float>(
        cam->Handle(), [c] { return c ? c->orthographicSize : 0.0f; },
        [c](float s) {
            if (Camera* k = c.Get()) k->orthographicSize = s;
        },
        zoomOrthoSize, zoomCameraDuration);
    // From here on FitBoard keeps its hands off the camera, until ZoomOutCamera clears the flag.
    isZoomIn = true;
}

// Undoes the zoom in one step. The tweens are killed first, or they would go on and overwrite the
// restored size; the position is put back by BeginLoad.
void GameController::ZoomOutCamera() {
    if (!isZoomIn) return;
    if (Camera* cam = Camera::main()) {
        Tween::Kill(cam->Handle());
        Tween::Kill(&cam->gameObject());
        cam->orthographicSize = zoomOrthoSizeOrigin;
    }
    isZoomIn = false;
}

void GameController::MoveOutAnim() {
    for (auto& m : moveOutAnimations)
        if (MoveOutAnimation* a = m.Get()) a->Play();
}

void GameController::MoveInAnim() {
    for (auto& m : moveOutAnimations)
        if (MoveOutAnimation* a = m.Get()) a->Reset();
}

// Hangs the overlay beside the level root rather than under it, or under the controller when there
// is no root. The reference kept here lets BeginLoad destroy an overlay that is still running.
void GameController::ShowFighterOverlay() {
    ++_fighterOverlayShown;
    Prefab t = PrefabLibrary::Find(DataBridge::Config().FighterOverlay);
    if (!t) return;
    LevelRoot* r = root.Get();
    GameObject* parent = r ? r->gameObject().parent() : &gameObject();
    GameObject* o = t.Instantiate(parent);
    fighterOverlay = o->GetComponent<FighterOverlay>();
}

// The panel shows at once, but time stops half a second later. GameState leaves Playing right
// away, so the game does not count as being played in between.
void GameController::OpenPausePenal() {
    GameState = EGameState::None;
    if (GameObject* p = PausePenal.Get()) p->SetActive(true);
    _pauseTimer.Kill();
    _pauseTimer = Tween::Delay(Handle(), 0.5f, [] { Time::SetTimeScale(0); });
}

void GameController::ClosePausePenal() {
    // A resume within the first half second cancels the pause still to come.
    _pauseTimer.Kill();
    Time::SetTimeScale(1);
    GameState = EGameState::Playing;
    if (GameObject* p = PausePenal.Get()) p->SetActive(false);
}

bool GameController::IsPausePanelShown() const {
    GameObject* p = PausePenal.Get();
    return p && p->activeInHierarchy();
}

// Keeps the controller's own copy and the input system's global switch in step; changing one alone
// would let them disagree.
void GameController::SetEnableTouch(bool enabled) {
    _touch = enabled;
    InputSystem::SetBoardInputEnabled(enabled);
}

void GameController::SetSlicerActive(bool active) {
    isSlice = active;
    if (GameObject* s = slicer.Get()) s->SetActive(active);
}

// Takes the oldest tentacle still alive and plays its death. Entries destroyed elsewhere are
// dropped from the front first, so a call is not spent on one that is gone.
void GameController::RemoveKraken0() {
    while (!Kraken0s.empty() && !Kraken0s.front()) Kraken0s.erase(Kraken0s.begin());
    if (Kraken0s.empty()) return;
    GameObject* tentacle = Kraken0s.front().Get();
    // Removed from the list before its animation plays, so the next call takes the next tentacle
    // even while this one is still dying.
    Kraken0s.erase(Kraken0s.begin());
    if (auto* skel = tentacle->GetComponentInChildren<SkeletonComponent>(true))
        if (AnimationState* st = skel->animationState()) st->SetAnimation(0, "Die", false);
}

}  // namespace lf
