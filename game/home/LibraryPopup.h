#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class Image;
class Localize;
class SkeletonGraphic;
class Text;
struct LibraryData;
class LibraryPopup;

// One cell of the bestiary grid.
class LibraryItem : public Component {
public:
    Ref<Image> avatar;
    Ref<GameObject> active;
    Ref<GameObject> locked;
    Ref<Text> text;
    const LibraryData* libraryData = nullptr;
    Ref<LibraryPopup> libraryPopup;
    int index = 0;

    void Init(const LibraryData* libraryData, int index, LibraryPopup* libraryPopup);
    void Reset();
    void SetNormal();
    void SetActive();
    void SetLocked();
    void OnClickUnlock();
    void OnClickLocked();
};

// The bestiary: a cell per creature, sorted by unlock level, the coming-soon
// cell last, and the large view of the selected creature.
class LibraryPopup : public Popup {
public:
    Ref<GameObject> content;
    std::vector<Ref<LibraryItem>> libraryItems;
    Ref<GameObject> comingSoon;
    Ref<SkeletonGraphic> skeletonGraphic;
    Ref<Image> image;
    Ref<Text> name;
    Ref<Localize> description;
    const LibraryData* libraryDataCurrent = nullptr;

    void Reset(int indexActive);

    static Prefab Template();

protected:
    void AfterInstantiate() override;
    void BeforeShow() override;
};

// The large view of a creature tapped while locked, with the level that opens it.
class LibraryItemInfoPopup : public Popup {
public:
    Ref<SkeletonGraphic> skeletonGraphic;
    Ref<Image> image;
    Ref<Text> name;
    Ref<Localize> levelUnlock;

    static Prefab Template();

protected:
    void BeforeShow() override;
};

// Whether the player has reached the creature's level (as the level label shows it).
bool IsLibraryEntryUnlocked(const LibraryData& entry);

}  // namespace lf
