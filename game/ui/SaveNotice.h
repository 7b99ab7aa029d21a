#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"

namespace lf {

class CanvasGroup;
class CanvasScaler;
class GameObject;
class Text;

// Tells the player, once a run, that progress cannot be saved: the named data folder saves
// nothing, the store was opened read-only, or it refused a write. A toast over every screen
// and popup that takes no presses, so a level or a popup under it plays on. Survives scene
// changes; made by the game's services at the first scene.
class SaveNotice : public Singleton<SaveNotice> {
public:
    static constexpr float kShownSeconds = 6;  // unscaled: a paused game still sees it go

    Ref<GameObject> toast;
    Ref<Text> message;
    Ref<CanvasGroup> group;
    Ref<CanvasScaler> scaler;

    // The notice, made (persistent, hidden) when there is none yet.
    static SaveNotice* Ensure();
    bool Showing() const;
    // The text on the toast now (empty while hidden).
    std::string ShownText() const;
    // Whether it was shown this run (at most once).
    bool told() const { return _told; }

protected:
    void Update() override;

private:
    static constexpr float kWidth = 960, kHeight = 250;
    static constexpr float kEdge = 70;  // the panel's rolled ends
    void FitScreen();

    bool _told = false;
    float _left = 0;
};

}  // namespace lf
