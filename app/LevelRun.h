#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "game/levelflow/ScriptedPlay.h"

namespace lf {

struct LevelFile;

// A headless run of the game scene for the command line: the scene as a
// player meets it (fades, opening pans, popups), driven through the real
// input path. Shared by `play` and `campaign`.
class LevelRun {
public:
    explicit LevelRun(uint64_t seed);
    ~LevelRun();

    // Opens the game scene on the level the store names, or on `level` when given.
    // False, with the reason, when no board could be installed.
    bool Open(std::shared_ptr<const LevelFile> level, std::string& error);
    // One step ("drag:R" already parsed); see ScriptedPlay.
    ScriptedPlay::StepResult Step(bool tap, int room);
    // After the level ended: waits until the win popup has shown (and paid) or
    // the lose popup is up. False on timeout or while the level is still played.
    bool WaitForPopup();
    // Presses the win popup's continue, or the lose popup's replay, and waits
    // until the next level accepts moves. False on timeout.
    bool Continue();

    bool Won() const;
    bool Lost() const;
    // The asset number installed (0 for a level file given directly).
    int32_t Asset() const;
    // {"LevelNumber", "Leveltext", "nmy", "count"} as stored now; with CURRENT_LEVEL when asked.
    static std::string StoreJson(bool withCurrentLevel);

    Engine& engine() { return *_engine; }
    ScriptedPlay& play() { return *_play; }

private:
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<ScriptedPlay> _play;
};

}  // namespace lf
