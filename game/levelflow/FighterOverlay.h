#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace lf {

class Image;
class ParticleEmitter;
class SkeletonGraphic;

// The "fight!" announcement shown once a level's opening camera pan has
// ended: the fighter figure fades and grows in, holds, and the overlay fades
// out and removes itself. It runs by itself once created; the level play
// controller creates it and removes a leftover one when the next level loads.
// With the default duration of 1 s it lives 2.75 s.
class FighterOverlay : public Component {
public:
    Ref<Image> image;
    Ref<SkeletonGraphic> skeletonGraphic;
    // Seconds: the base length of every step.
    float duration = 1;
    Ease ease = Ease::OutBack;
    Ref<ParticleEmitter> particle;

    // Registers the overlay's template under `path` in the prefab library.
    static void RegisterTemplate(const std::string& path);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Arrived();
};

}  // namespace lf
