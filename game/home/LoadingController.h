#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Image;

// The first scene's controller: writes the first-run defaults, runs the
// progress bar towards a target that grows in random steps, and when the bar
// is full opens the intro (once per install) or the home screen. The bar fills
// at most 0.5 a second and the target grows by about 0.1 a second, so it takes
// about ten seconds; the bar never exceeds 1 and the scene change is scheduled once.
class LoadingController : public Component {
public:
    Ref<Image> fillImg;
    // The target fill; may exceed 1.
    float incrFloat = 0;
    // Set once the scene change has been scheduled.
    bool loopOnce = false;

    static constexpr float kFillSpeed = 0.5f;  // fill per second

    // The scene the bar opens when full: "IntroScene" on the first choice of an
    // install (and marks it made), "HomeScene" after.
    static const char* ChooseScene();

protected:
    void Start() override;
    void Update() override;

private:
    void increaser();
};

}  // namespace lf
