#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace lf {

struct LevelFile;

// "Play" from the editor: loads the real game scene with the edited level,
// shows a button back to the editor over it, and returns to the editor by
// itself a little after the level is won or lost. It lives across the scene
// change (the editor scene ends it when it starts again).
class EditorPlaytest : public Component {
public:
    static void Begin(std::shared_ptr<const LevelFile> level, std::vector<std::string> autoplay);
    // Ends the playtest, if one runs.
    static void Finish();
    static EditorPlaytest* Current() { return _current; }
    // Back to the editor now.
    void Back();
    bool Installed() const { return _installed; }

    std::shared_ptr<const LevelFile> level;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static inline EditorPlaytest* _current = nullptr;
    bool _installed = false;
    bool _leaving = false;
    float _endTimer = -1;
};

}  // namespace lf
