#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/WorldType.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class Image;
class ParticleEmitter;

namespace kingdom {

// One world's picture in the kingdom view: its backdrop and one image per
// castle showing the castle's current stage, the hammer that swings while a
// stage goes up and the smoke when it is done.
class World : public Component {
public:
    lf::WorldType worldType = lf::WorldType::Earth;
    std::vector<Ref<Image>> castles;
    Ref<GameObject> hammer;
    Ref<ParticleEmitter> smoke;

    void Reset();
    // Hammer over castle `castleIndex` for 2.2 s, then the new stage and the smoke.
    void Build(int castleIndex);
};

}  // namespace kingdom

// The kingdom view: the current world with its castles, the build list and
// the world list. Castle music plays while it is up; whichever way it goes
// away, the scene's own music comes back.
class WorldPopup : public Popup {
public:
    std::vector<Ref<kingdom::World>> worlds;
    Ref<kingdom::World> worldCurrent;

    void Reset();
    void Build(int castleIndex);
    void OnClickBuildButton();
    void OnClickWorldPopup();
    void Close() override;

    static Prefab Template();

protected:
    void AfterInstantiate() override;
    void BeforeShow() override;
    void BeforeResume() override;
    void AfterDismissed() override;
};

}  // namespace lf
