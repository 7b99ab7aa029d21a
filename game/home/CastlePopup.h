#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class Button;
class CastleResources;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
class WorldResources;
struct CastleData;
class CastlePopup;

// One row of the build list: a castle's stars, its progress, the current and
// the next stage, and the button that buys the next one.
class Castle : public Component {
public:
    Ref<Image> progress;
    Ref<Image> from;
    Ref<Image> to;
    Ref<GameObject> arrow;
    Ref<Button> buildButton;
    Ref<Button> upgradeButton;
    Ref<Button> disableButton;
    Ref<Text> cost;
    Ref<GameObject> right;
    Ref<GameObject> doneIcon;
    std::vector<Ref<GameObject>> starActives;
    // The group of the pictures (from, arrow, to).
    Ref<HorizontalLayoutGroup> pictures;

    int index = 0;
    CastleResources* castle = nullptr;
    Ref<CastlePopup> castlePopup;
    CastleData* castleData = nullptr;  // the next stage
    WorldResources* worldCurrent = nullptr;

    void Init(int index, CastlePopup* castlePopup, WorldResources* worldCurrent);
    void Reset();
    void OnClickBuildOrUpgrade();
};

// The build list of the current world: one row per castle.
class CastlePopup : public Popup {
public:
    std::vector<Ref<Castle>> castles;
    WorldResources* worldCurrent = nullptr;

    static Prefab Template();

protected:
    void BeforeShow() override;
};

}  // namespace lf
