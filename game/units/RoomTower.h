#pragma once

#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class BoxCollider2D;
class Collider2D;
class Image;
class Item;
class RectTransform;
class Unit;

// One room of a tower. Holds the actors and items standing in it (its
// descendants), answers the room tests the hero's drag and moves rely on, shows
// the highlight while the hero is dragged or the pointer is over it, and turns a
// tap into the hero's tap-to-move. Its pointer events come through its box
// collider (see ColliderHitTarget); the hero switches that collider off in the
// room he stands in.
class RoomTower : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler {
public:
    // The floor; the hero's landing on it starts his search.
    Ref<Collider2D> floor;
    // Where the hero is placed when he enters the room.
    Ref<RectTransform> spawnPoint;
    // Highlight over the room; may be absent.
    Ref<Image> selectedObject;
    std::string canSelectSprite;
    std::string cantSelectSprite;
    // The pair shown with the colour-safe option (blue and a striped orange); empty: the usual pair.
    std::string canSelectSafeSprite;
    std::string cantSelectSafeSprite;
    // The room's pointer box.
    Ref<BoxCollider2D> boxCollider;
    // Active Unit and Item descendants, refreshed by UpdateUnitCollection.
    std::vector<Ref<Unit>> units;
    std::vector<Ref<Item>> items;
    bool isMousePress = false;
    // Where the room stands in the level file (tower -1: the home tower; -1, -1
    // for a room a tower grew). Rooms keep it after others are torn down.
    int fileTower = -1;
    int fileRoom = -1;

    void UpdateUnitCollection();
    // No living enemy in the room.
    bool IsClearEnemyInRoom() const;
    bool IsContaintPrincess() const;
    // A living item or gem pile.
    bool IsContaintItem() const;
    // The drop test of the drag: false as soon as a closed lock stands here;
    // otherwise whether a living actor other than the hero, or a living item, does.
    bool IsRoomHaveUnitNotInvalid() const;
    // Shows or hides the highlight, only while the hero waits for a drag.
    void UpdateStatusSelectRoom(bool flagActive, bool flagSelect);
    // The picture of the highlight in its "can" or "cannot" look, after the colour-safe option.
    std::string HighlightSprite(bool flagSelect) const;

    RectTransform* rectTransform() const;
    // Whether the hero is one of `units`.
    bool HoldsHero() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void Start() override;
    // Keeps the bodies of the room's dead inside its walls while they fall.
    void LateUpdate() override;

private:
    void PointerOver();
};

}  // namespace lf
