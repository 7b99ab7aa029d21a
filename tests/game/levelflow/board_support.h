#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "LevelFixture.h"

namespace lf::test {

inline std::string BoardFixture(const std::string& name) { return std::string(LF_FIXTURE_DIR) + "/levels/board/" + name; }

// A headless engine with the board's systems, a fresh memory store and a
// scripted player; levels come from fixture files or from text.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        engine = std::make_unique<Engine>(EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60, .seed = 7});
        ScriptedPlay::InstallSystems(*engine);
        play = std::make_unique<ScriptedPlay>(*engine);
    }
    void TearDown() override {
        play.reset();
        engine.reset();
        Store::Install(nullptr);
        // The level's touch switch is process-wide; leave it as a fresh run finds it.
        InputSystem::SetBoardInputEnabled(true);
    }
    std::shared_ptr<const LevelFile> Parse(const std::string& text) { return ParseLevelText(text); }
    std::shared_ptr<const LevelFile> File(const std::string& name) { return LoadLevelFixture(BoardFixture(name)); }
    // Loads and waits until the hero may move.
    void Start(std::shared_ptr<const LevelFile> level) { StartLevel(*play, std::move(level)); }
    void StepSeconds(double s) { engine->RunFor(s); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptedPlay> play;
};

}  // namespace lf::test
