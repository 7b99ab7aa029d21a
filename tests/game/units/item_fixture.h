#pragma once

#include <memory>
#include <string>

#include "LevelFixture.h"
#include "enemy_fixture.h"
#include "game/levelflow/GameController.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/levelflow/ScriptedPlay.h"
#include "game/units/VisitTower.h"
#include "game/units/Player.h"

namespace lf::testing {

inline std::string UnitsLevel(const std::string& name) { return std::string(LF_FIXTURE_DIR) + "/levels/units/" + name; }

// A whole level through the real scene: the level loader's board, the hero's
// turn machine and the scripted player's pointer path, with the catalogs and
// the recording sound of OccupantTest.
class BoardLevelTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        InstallOccupantCatalogs();
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = kFrame, .seed = 7});
        ScriptedPlay::InstallSystems(*engine);
        AudioSystem::Install(*engine);
        Random::Seed(7);
        GameObject::Create("SoundController")->AddComponent<SoundController>();
        engine->StepFrames(1);
        null = AudioSystem::Current()->nullBackend();
        play = std::make_unique<ScriptedPlay>(*engine);
    }
    void TearDown() override {
        play.reset();
        engine.reset();
        RemoveOccupantCatalogs();
    }

    std::shared_ptr<const LevelFile> Parse(const std::string& text) { return test::ParseLevelText(text); }
    std::shared_ptr<const LevelFile> File(const std::string& name) { return test::LoadLevelFixture(UnitsLevel(name)); }
    // Loads and waits until the hero may move.
    void Start(std::shared_ptr<const LevelFile> level) {
        test::StartLevel(*play, std::move(level));
        if (HasFatalFailure()) return;
        if (null) null->ClearPlayed();
    }
    // A level of one visit tower; `rooms` is the JSON list of its rooms.
    void StartRooms(const std::string& condition, int32_t heroPower, const std::string& rooms) {
        Start(Parse(R"({"condition": ")" + condition + R"(", "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": )" +
                    std::to_string(heroPower) + R"(}]}]}, "visitTowers": [{"rooms": )" + rooms + "}]}"));
    }

    void StepSeconds(double seconds) { engine->StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    Player* Hero() const { return play->hero(); }
    GameController* Controller() const { return play->controller(); }
    RoomTower* VisitRoom(int index) const {
        VisitTower* tower = play->map() ? play->map()->visitTower() : nullptr;
        if (!tower || index < 0 || index >= static_cast<int>(tower->slots.size())) return nullptr;
        return tower->slots[static_cast<size_t>(index)].Get();
    }
    // The first component of type T in the board.
    template <class T>
    T* Find() const {
        LevelMap* map = play->map();
        return map ? map->gameObject().GetComponentInChildren<T>(true) : nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        LevelMap* map = play->map();
        return map ? map->gameObject().GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
    int Played(SoundType cue) const { return null ? null->CountPlayed("sounds/" + std::string(ToString(cue)) + ".wav") : 0; }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptedPlay> play;
    NullAudioBackend* null = nullptr;
};

}  // namespace lf::testing
