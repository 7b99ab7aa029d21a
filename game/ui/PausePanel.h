#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;

// The game scene's pause panel (the level play controller's PausePenal): the
// controller shows and hides it; its buttons resume, replay or go home. It
// animates in on the unscaled clock because the game is stopped under it.
class PausePanel : public Component {
public:
    Ref<GameObject> container;
    float duration = 0.2f;

    void OnClickResume();
    void OnClickReplay();
    void OnClickHome();

    // Builds the panel, inactive, under a screen canvas.
    static GameObject* Build(GameObject* parent);

protected:
    void OnEnable() override;
};

}  // namespace lf
