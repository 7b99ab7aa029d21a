#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class ButtonCustom;
class GameObject;

// Sits on a rewarded-video button: while no rewarded ad is ready the button
// shows a spinner and cannot be pressed. It starts loading, leaves that state
// when the controller announces a loaded rewarded ad, and goes back to it when
// one is requested (the ad is then spent and a new one loads).
class ButtonAd : public Component {
public:
    Ref<ButtonCustom> buttonCustom;
    Ref<GameObject> loadingImage;

    void ShowLoading();
    void HideLoading();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    uint64_t _loadedId = 0;
    uint64_t _requestedId = 0;
};

}  // namespace lf
