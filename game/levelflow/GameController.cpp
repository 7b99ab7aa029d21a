#include "game/levelflow/GameController.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/Data.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/levelflow/HomeTower.h"
#include "game/levelflow/LevelFile.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/levelflow/VisitTower.h"
#include "game/units/ItemLock.h"
#include "game/units/Player.h"

namespace lf {

namespace {
void PlaySound(SoundType t) {
    if (SoundController* sc = SoundController::Instance()) sc->PlayOnce(t);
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
    for (const Flag& f : flags)
        if (f.level == level && !f.get()) f.set(true);
}
}  // namespace

LevelRoot* GameController::Root() const { return root.Get(); }

void GameController::Awake() {
    // Touch stays off until the board allows it.
    SetEnableTouch(false);
}

void GameController::Update() {
    if (isSlice)
        if (GameObject* s = slicer.Get()) {
            Camera* cam = Camera::main();
            InputSystem* in = InputSystem::Current();
            if (cam && in) {
                Vec3 w = cam->ScreenToWorldPoint(in->PointerPosition());
                s->transform.SetPosition({w.x, w.y, 0});
            }
        }
}

Player* GameController::Player() {
    if (class Player* p = _player.Get(); p && !Dying(p->gameObject())) return p;
    World* w = World::Current();
    class Player* found = nullptr;
    if (w)
        for (class Player* p : w->FindObjectsOfType<class Player>())
            if (!Dying(p->gameObject())) {
                found = p;
                break;
            }
    _player = Ref<class Player>(found);
    return found;
}

ItemLock* GameController::ItemLock() {
    if (class ItemLock* l = _itemLock.Get(); l && !Dying(l->gameObject())) return l;
    World* w = World::Current();
    class ItemLock* found = nullptr;
    if (w)
        for (class ItemLock* l : w->FindObjectsOfType<class ItemLock>())
            if (!Dying(l->gameObject())) {
                found = l;
                break;
            }
    _itemLock = Ref<class ItemLock>(found);
    return found;
}

bool GameController::LoadLevel(int fakeIndex, const std::string& path) {
    std::string error;
    auto file = LoadLevelFile(path, error);
    if (!file) {
        Log::Error(error);
        Log::Error("Can not instantiate level!");
        return false;
    }
    return LoadLevel(fakeIndex, std::make_shared<const LevelFile>(std::move(*file)));
}

bool GameController::LoadLevel(int fakeIndex, std::shared_ptr<const LevelFile> level) {
    if (fakeIndex > 0) IsOnboarding = false;
    SetEnableTouch(false);
    PlaySound(SoundType::EnemyStart);
    LevelRoot* r = root.Get();
    if (level) ChooseBackground(*level);
    if (!r || !level) {
        Log::Error("Can not instantiate level!");
        return false;
    }
    _winCalls = _loseCalls = 0;
    _fighterOverlayShown = 0;
    Kraken0s.clear();
    r->Initialized(fakeIndex, level);
    std::string error;
    if (!r->Install(&error)) {
        if (!error.empty()) Log::Error(error);
        Log::Error("Can not instantiate level!");
        return false;
    }
    r->DarknessRise();
    GameState = EGameState::Playing;
    if (Camera* cam = Camera::main()) cam->gameObject().transform.SetPosition(positionCameraOrigin);
    return true;
}

void GameController::ChooseBackground(const LevelFile& level) {
    IsJapanBackground = IsSeaBackground = IsHalloweenBackground = false;
    if (level.theme) {
        IsJapanBackground = *level.theme == LevelTheme::Japanese;
        IsSeaBackground = *level.theme == LevelTheme::Sea;
        IsHalloweenBackground = *level.theme == LevelTheme::Halloween;
        return;
    }
    // Without a pinned theme: the named background, else one of the normal set at random;
    // the Halloween towers only while the rescue party runs, on a fair coin.
    static const char* const kBackgrounds[] = {"Meadow", "Desert", "Snow", "Jav", "Sea"};
    std::string name = level.background;
    if (name.empty()) name = kBackgrounds[Random::Range(0, 5)];
    IsJapanBackground = name == "Jav";
    IsSeaBackground = name == "Sea";
    const bool rescueParty = Data::TimeToRescueParty().count() > 0;
    IsHalloweenBackground = rescueParty && Random::Range(0, 2) == 0;
}

void GameController::OnWinLevel() {
    ++_winCalls;
    SetFirstClearFlag(Data::CurrentLevel());
    if (LevelRoot* r = root.Get())
        if (LevelMap* map = r->LevelMap())
            if (VisitTower* t = map->visitTower()) t->ChangeToHomeTower();
    if (auto& dq = ResourcesController::DailyQuest) dq->IncreaseByType(DailyQuestType::LevelPassed, 1);
    Data::SetCurrentLevel(Data::CurrentLevel() + 1);
    Data::SetCountPlayLevel(Data::CountPlayLevel() + 1);
    if (Data::MaxLevel() < Data::CurrentLevel()) Data::SetMaxLevel(Data::CurrentLevel());
    GameState = EGameState::Win;
    PlaySound(SoundType::Win);
}

void GameController::OnLoseLevel() {
    ++_loseCalls;
    LevelRoot* r = root.Get();
    LevelMap* map = r ? r->LevelMap() : nullptr;
    Tower* home = map ? static_cast<Tower*>(map->homeTower.Get()) : nullptr;
    Ref<GameController> self(this);
    auto fallen = [self] {
        GameController* gc = self.Get();
        if (!gc) return;
        gc->GameState = EGameState::Lose;
        PlaySound(SoundType::Lose);
    };
    // The state stays Playing while the home tower falls.
    if (home) home->RemoveAll(fallen);
    else fallen();
}

void GameController::SetEnableTouch(bool enabled) {
    _touch = enabled;
    InputSystem::SetBoardInputEnabled(enabled);
}

void GameController::SetSlicerActive(bool active) {
    isSlice = active;
    if (GameObject* s = slicer.Get()) s->SetActive(active);
}

void GameController::RemoveKraken0() {
    while (!Kraken0s.empty() && !Kraken0s.front()) Kraken0s.erase(Kraken0s.begin());
    if (Kraken0s.empty()) return;
    GameObject* tentacle = Kraken0s.front().Get();
    Kraken0s.erase(Kraken0s.begin());
    if (auto* skel = tentacle->GetComponentInChildren<SkeletonComponent>(true))
        if (AnimationState* st = skel->animationState()) st->SetAnimation(0, "Die", false);
}

void GameController::ShowFighterOverlay() { ++_fighterOverlayShown; }

bool GameController::IsPausePanelShown() const {
    GameObject* p = PausePenal.Get();
    return p && p->activeInHierarchy();
}

}  // namespace lf
