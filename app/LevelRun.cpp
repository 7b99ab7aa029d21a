/*
 * Plays the game scene without a window for command-line runs, on a store chosen for the run. Open
 * installs a level and lets the scene start, Step makes the moves, and once Won or Lost says the
 * level is over, WaitForPopup and then Continue lead to the next one. LevelRun keeps no level
 * state of its own: it asks GameController::Instance() each time, and it waits by stepping frames,
 * with limits in game seconds.
 */
#include "app/LevelRun.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/GameScenes.h"
#include "engine/app/CommandLine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/rewards/LosePopup.h"
#include "game/rewards/WinPopup.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/board/LevelFile.h"
#include "game/units/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/ui/BackNavigation.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"

namespace lf {

// A named store that cannot be opened does not stop the run: it is reported, and Saving() turns
// false so that the caller can end with an error. The memory store is used only when no directory
// is named at all.
RunStore::RunStore(const CommandLine& cl, const char* command, std::FILE* err) {
    const char* env = std::getenv("LANTERNFALL_DATA_DIR");
    if (!cl.dataDir.empty() || (env && *env)) {
        if (!Store::OpenDataDir(cl.ResolveDataDir())) {
            std::fprintf(err, "lanternfall %s: cannot open the store in '%s'; playing without saving\n", command,
                         cl.ResolveDataDir().c_str());
            _saving = false;
        }
    } else {
        _previous = Store::Install(std::make_unique<MemoryStore>());
        _swapped = true;
    }
}

// Acts only after a swap. With a named store nothing was put into _previous, and installing that
// would make a null store the current one.
RunStore::~RunStore() {
    if (_swapped) Store::Install(std::move(_previous));
}

namespace {
// The engine gets this as its fixed frame time, so a run does not depend on the speed of the
// machine; the 20 seconds of kPatience are 1200 such frames.
constexpr double kFrameTime = 1.0 / 60.0;
// Game seconds a wait for a popup or the next level may take.
constexpr double kPatience = 20;

// Null until the popup is active and its animation has ended, so it can be polled. A popup that is
// still moving counts as not shown, and its buttons are not pressed yet.
template <class T>
T* ShownPopup() {
    PopupController* pc = PopupController::Instance();
    Popup* top = pc ? pc->GetTopPopup() : nullptr;
    T* p = pc ? pc->Get<T>() : nullptr;
    return p && p->gameObject().activeInHierarchy() && !p->IsAnimating() && top ? p : nullptr;
}
}  // namespace

LevelRun::LevelRun(uint64_t seed) {
    EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = kFrameTime;
    config.seed = seed;
    _engine = std::make_unique<Engine>(config);
    ScriptedPlay::InstallSystems(*_engine);
    RegisterGameScenes(_engine->world());
    _play = std::make_unique<ScriptedPlay>(*_engine);
}

// The scripted play was built on a reference to the engine, so it has to go first. Spelling the
// order out keeps it right even if the members are rearranged.
LevelRun::~LevelRun() {
    _play.reset();
    _engine.reset();
}

bool LevelRun::Open(std::shared_ptr<const LevelFile> level, std::string& error) {
    World& world = _engine->world();
    if (!world.LoadSceneNow(kGameSceneName)) {
        error = "the game scene is missing";
        return false;
    }
    if (level) {
        // Installed before the scene starts, so the scene keeps it.
        if (!_play->Load(level, error)) return false;
    }
    _engine->Step(kFrameTime);  // the scene starts (and loads the stored level)
    if (!_play->Attach()) {
        error = "the level could not be built (see the log)";
        return false;
    }
    _play->WaitReady();
    return true;
}

ScriptedPlay::StepResult LevelRun::Step(bool tap, int room) { return tap ? _play->Tap(room) : _play->Drag(room); }

bool LevelRun::Won() const {
    GameController* gc = GameController::Instance();
    return gc && gc->GameState == EGameState::Win;
}

bool LevelRun::Lost() const {
    GameController* gc = GameController::Instance();
    return gc && gc->GameState == EGameState::Lose;
}

int32_t LevelRun::Asset() const {
    GameController* gc = GameController::Instance();
    return gc ? gc->LoadedAssetNumber() : 0;
}

// Each outcome waits for its own popup. A level still in play is not turned away at once: the
// condition stays false and the call runs through the whole of kPatience before it returns false.
bool LevelRun::WaitForPopup() {
    GameController* gc = GameController::Instance();
    if (!gc) return false;
    return _play->StepUntil(
        [&] {
            if (gc->GameState == EGameState::Win) return ShownPopup<WinPopup>() != nullptr;
            if (gc->GameState == EGameState::Lose) return ShownPopup<LosePopup>() != nullptr;
            return false;
        },
        kPatience);
}

// Needs a popup that has finished opening, or it returns false at once without a step; call
// WaitForPopup first. A win goes on to the next level, a loss starts a replay, and both then share
// the same waiting.
bool LevelRun::Continue() {
    if (WinPopup* win = ShownPopup<WinPopup>()) {
        win->OnClickContinue();
    } else if (LosePopup* lose = ShownPopup<LosePopup>()) {
        lose->OnClickReplay();
    } else {
        return false;
    }
    // The fade-in, then the next board: wait for it to accept moves.
    _play->StepUntil([] { return PopupController::Instance() && !PopupController::Instance()->GetTopPopup(); }, 1);
    // The controller is looked up afresh on every poll, so the wait also works while there is
    // none. Playing alone is not enough: the overlay must be switched off too.
    if (!_play->StepUntil([] {
            GameController* gc = GameController::Instance();
            return gc && gc->GameState == EGameState::Playing && !gc->overlay->gameObject().activeSelf();
        }, kPatience))
        return false;
    // Attached again because the board from before the popup is no longer the one to play on.
    _play->Attach();
    if (!_play->WaitReady()) return false;
    // What opens over the new level (the progress gift's reward) is closed as a player would close
    // it, with the back key, so the board under it takes the moves again.
    for (int i = 0; i < 8; ++i) {
        PopupController* pc = PopupController::Instance();
        Popup* top = pc ? pc->GetTopPopup() : nullptr;
        if (!top) return true;
        // `top` is used here while it is still open; after the back key it is only compared by
        // address, since the popup may be gone by then.
        _play->StepUntil([top] { return !top->IsAnimating(); }, 2);
        BackNavigation::Back();
        _play->StepUntil([pc, top] { return pc->GetTopPopup() != top; }, 2);
        if (pc->GetTopPopup() == top) return false;  // it would not close
        if (!_play->WaitReady()) return false;
    }
    // Success is seen only at the start of a pass. Two popups are closed in passes 0 and 1 and
    // pass 2 returns true; after eight passes that each closed one, the call gives up here.
    return false;
}

// The ordered JSON type keeps the keys in the order they are added, and a key that was never
// stored is written as 0.
std::string LevelRun::StoreJson(bool withCurrentLevel) {
    nlohmann::ordered_json s;
    if (withCurrentLevel) s[Constants::CURRENT_LEVEL] = Data::CurrentLevel();
    s[Constants::LEVELTEXT] = Data::GetInt(Constants::LEVELTEXT, 0);
    s[Constants::LEVELNUMBER] = Data::GetInt(Constants::LEVELNUMBER, 0);
    s[Constants::NMY] = Data::GetInt(Constants::NMY, 0);
    s[Constants::COUNT] = Data::GetInt(Constants::COUNT, 0);
    return s.dump();
}

}  // namespace lf
