#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Localize;
class WorldResources;
class WorldCollectPopup;

// One world's card in the world list: Visit once the player has reached the
// world's level, else a lock that tells the level.
class WorldCollect : public Component {
public:
    Ref<Button> visitButton;
    Ref<Button> lockButton;
    Ref<Localize> level;
    Ref<Image> background;
    Ref<GameObject> noti;
    WorldResources* worldResources = nullptr;
    Ref<WorldCollectPopup> worldCollectPopup;

    void Init(WorldResources* worldResources, WorldCollectPopup* worldCollectPopup);
    void Reset();
    void OnClickVisitButton();
};

// The list of worlds, one card each in catalog order.
class WorldCollectPopup : public Popup {
public:
    Ref<GameObject> content;
    std::vector<Ref<WorldCollect>> worldCollects;

    static Prefab Template();

protected:
    void AfterInstantiate() override;
    void BeforeShow() override;
};

}  // namespace lf
