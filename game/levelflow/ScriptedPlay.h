#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace lf {

class Camera;
class Engine;
class GameController;
class LevelMap;
class Player;
class RoomTower;
struct LevelFile;

// Drives a level the way a player does, through the real input path: pointer
// presses, moves and releases go into the input system, which hands them to
// the hero and the rooms. Used by `lanternfall play` and the board tests.
// Headless: the engine must run with a fixed frame time.
class ScriptedPlay {
public:
    struct Options {
        // Load the figures' skeleton data (their events time the fights).
        bool figures = true;
        // Game seconds a wait may last before it gives up.
        double timeout = 120;
    };

    explicit ScriptedPlay(Engine& engine);
    ScriptedPlay(Engine& engine, Options options);
    ~ScriptedPlay();

    // Adds the systems a board needs (input, layout, physics, animation) unless present.
    static void InstallSystems(Engine& engine);

    // Builds the game scene's pieces in the active scene (camera, level
    // controller, level root, room template) once, unless the game scene is
    // loaded (its controller and camera are used then), then installs the level.
    // False, with the reason in `error`, when the level cannot be built.
    bool Load(std::shared_ptr<const LevelFile> level, std::string& error);
    // Takes the level the game scene's controller has installed (after a
    // next level or a replay too). False when no board stands.
    bool Attach();

    // Waits until the level accepts a move (touch on, the hero in his drag turn,
    // the camera and the rooms at rest, no lock opening), or the level has ended.
    // False on timeout.
    bool WaitReady();
    bool Ended() const;

    enum class StepResult { Done, Refused, Ended };
    // One move into room `room` of the current visit tower, then the wait (none
    // with `settle` false: it returns as he is let go, his fight still to come).
    // Refused: nothing changed (no such room, or the room refused him).
    StepResult Drag(int room, bool settle = true);
    StepResult Tap(int room);
    // A key press by SDL name through the input system ("1".."9" drop into that
    // room; arrows choose and hold, Done once held; Enter drops), then the wait.
    StepResult Key(std::string_view keyName);
    // The same for a game-controller button by SDL name ("dpup", "a").
    StepResult Pad(std::string_view buttonName);
    // Parses "drag:R" / "tap:R"; false for anything else.
    static bool ParseStep(const std::string& step, bool& isTap, int& room);

    // Low-level pointer path, screen pixels.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    // Screen point of a world point through the main camera.
    Vec2 ToScreen(Vec3 world) const;
    Vec2 RoomCentre(const RoomTower& room) const;
    Vec2 HeroGrip() const;

    // The report of `lanternfall play` (see docs in README): one JSON object.
    std::string ReportJson(int stepsDone) const;

    GameController* controller() const;
    LevelMap* map() const;
    Player* hero() const;
    Camera* camera() const;
    const LevelFile* level() const { return _level.get(); }
    Engine& engine() const { return _engine; }

    // Steps frames until `done` holds (checked before each frame); false on timeout.
    template <class F>
    bool StepUntil(F done, double seconds = -1);

private:
    bool Settled() const;
    StepResult Press(std::string_view name, bool pad);
    void BuildScene();
    Engine& _engine;
    Options _options;
    std::shared_ptr<const LevelFile> _level;
    struct Pieces;
    std::unique_ptr<Pieces> _pieces;
    static constexpr int kPointer = 1;
};

}  // namespace lf

#include "engine/app/Engine.h"

namespace lf {
template <class F>
bool ScriptedPlay::StepUntil(F done, double seconds) {
    const double limit = seconds < 0 ? _options.timeout : seconds;
    const int frames = static_cast<int>(limit / _engine.FrameTime()) + 1;
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        _engine.Step(_engine.FrameTime());
    }
    return done();
}
}  // namespace lf
