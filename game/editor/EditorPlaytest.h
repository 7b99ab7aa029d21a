#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace lf {

struct LevelFile;

// "Play" from the editor: loads the real game scene with the edited level,
// shows a button back to the editor over it, and returns to the editor by
// itself a little after the level is won or lost. Given steps ("drag:R"), it
// plays them itself, each a press on the hero, a drag and a release over the
// room through the input system, once the level waits for a move. It lives
// across the scene change (the editor scene ends it when it starts again).
class EditorPlaytest : public Component {
public:
    static void Begin(std::shared_ptr<const LevelFile> level, std::vector<std::string> autoplay);
    // Ends the playtest, if one runs.
    static void Finish();
    static EditorPlaytest* Current() { return _current; }
    // Back to the editor now.
    void Back();
    bool Installed() const { return _installed; }
    // Steps played so far.
    size_t StepsDone() const { return _next; }

    std::shared_ptr<const LevelFile> level;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool ReadyForMove();
    void DriveStep();

    static inline EditorPlaytest* _current = nullptr;
    std::vector<std::string> _steps;
    size_t _next = 0;
    int _dragFrame = -1;       // -1: waiting for the level; else the frame of the drag in progress
    int _stillFrames = 0;
    float _lastCameraX = 0, _lastCameraY = 0;
    Vec2 _start;
    // The ad switches as they were: a playtest shows no interstitial or banner, and puts them back.
    std::string _savedFull, _savedBanner;
    bool _installed = false;
    bool _leaving = false;
    float _endTimer = -1;
};

}  // namespace lf
