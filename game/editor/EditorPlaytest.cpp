#include "game/editor/EditorPlaytest.h"

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/editor/EditorWidgets.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/levelflow/LevelFile.h"

namespace lf {

namespace {
// Seconds the end of the level stays on screen before the editor comes back.
constexpr float kLinger = 3;
}  // namespace

void EditorPlaytest::Begin(std::shared_ptr<const LevelFile> level, std::vector<std::string>) {
    Finish();
    GameObject* o = GameObject::Create("EditorPlaytest");
    GameObject::DontDestroyOnLoad(o);
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = 95;  // over the game's HUD and fade, under its popups
    o->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    auto* p = o->AddComponent<EditorPlaytest>();
    p->level = std::move(level);
    EditorWidgets::MakeButton(o, "BackToEditor", "Back to editor", {300, 90}, {1, 0}, {-20, 200}, [] {
        if (EditorPlaytest* t = EditorPlaytest::Current()) t->Back();
    });
    if (World* w = World::Current()) w->LoadScene(kGameSceneName);
}

void EditorPlaytest::Finish() {
    if (_current) {
        _current->gameObject().SetActive(false);
        GameObject::Destroy(&_current->gameObject());
        _current = nullptr;
    }
}

void EditorPlaytest::OnDestroy() {
    if (_current == this) _current = nullptr;
}

void EditorPlaytest::Back() {
    if (_leaving) return;
    _leaving = true;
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
        if (!gc->LoadLevel(0, level)) {
            EditorSession::Get().status = "Play: the game scene could not build the level";
            Back();
        }
        return;
    }
    if (_endTimer < 0 && (gc->GameState == EGameState::Win || gc->GameState == EGameState::Lose)) {
        EditorSession::Get().status = gc->GameState == EGameState::Win ? "Play: won" : "Play: lost";
        _endTimer = kLinger;
    }
    if (_endTimer >= 0) {
        _endTimer -= Time::unscaledDeltaTime();
        if (_endTimer < 0) Back();
    }
}

}  // namespace lf
