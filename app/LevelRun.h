#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "game/levelflow/ScriptedPlay.h"

namespace lf {

struct LevelFile;
struct CommandLine;
class KeyValueStore;

// The store a command-line run plays on: the save store of --data-dir (or
// $LANTERNFALL_DATA_DIR) when one is named, otherwise a store in memory, so that
// a scripted run never touches a player's save. Puts the previous store back
// when it goes.
class RunStore {
public:
    // `command` names the command in the message printed to `err` when the named store cannot be opened.
    RunStore(const CommandLine& cl, const char* command, std::FILE* err);
    ~RunStore();
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;
    // False when a named store could not be opened for writing: nothing of this run is kept.
    bool Saving() const { return _saving; }

private:
    std::unique_ptr<KeyValueStore> _previous;
    bool _swapped = false;
    bool _saving = true;
};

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
    // until the next level accepts moves, closing with the back key what opens
    // over it (the progress gift's reward). False on timeout.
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
