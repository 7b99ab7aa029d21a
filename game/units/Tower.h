#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class ContentSizeFitter;
class GameObject;
class Image;
class ParticleEmitter;
class Player;
class RoomTower;
class VerticalLayoutGroup;

// The background themes a tower can wear.
enum class TowerTheme { None, Japan, Sea, Halloween };

// A column of rooms, the base of the home tower and the visit towers. Rooms
// are torn down (shrinking, while the tower re-lays out) and added (growing out
// of the level controller's room template); a tower can be converted to the
// home look and wear a background theme. All fields but `slots` are wired by
// the level loader.
class Tower : public Component {
public:
    Ref<ContentSizeFitter> fitter;
    // The rooms, in hierarchy order.
    std::vector<Ref<RoomTower>> slots;
    Ref<ParticleEmitter> smoke;
    Ref<ParticleEmitter> explosion;
    Ref<Image> homeTower;
    Ref<Image> homeTowerFlag;
    std::string towerJapan;
    Ref<Image> tower;
    Ref<VerticalLayoutGroup> verticalLayoutGroup;
    Ref<GameObject> flag;
    Ref<Image> HomeTowerJapan;
    std::vector<Ref<GameObject>> flagJapans;
    std::vector<Ref<Image>> HomeTowerJapanFlags;
    Ref<Image> HomeTowerSea;
    std::string towerSea;
    std::vector<Ref<GameObject>> flagSeas;
    Ref<Image> HomeTowerHalloween;
    std::string towerHalloween;
    std::vector<Ref<GameObject>> flagHalloweens;
    // The roof over the rooms and its theme pictures (empty: unchanged).
    Ref<Image> roof;
    std::string roofJapan, roofSea, roofHalloween;
    // Each theme's room inside and room frame (empty: unchanged).
    std::string roomJapan, roomSea, roomHalloween;
    std::string frameJapan, frameSea, frameHalloween;

    void RefreshRoom();
    // Every room is clear of living enemies (an empty tower is clear).
    bool IsClearTower() const;
    // The first room whose units hold the hero; null if none.
    RoomTower* RoomContainPlayer(const Player* player) const;
    // Tears one room down: out of `slots` at once, shrinks over `duration`
    // seconds, then its object is destroyed and `action` (may be empty) runs.
    void RemoveSlot(RoomTower* roomTower, std::function<void()> action, float duration);
    // Builds a room from the level controller's template onto the tower.
    void AddSlot();
    // Tears every room down, last first, 0.4 s each, then runs `action`.
    void RemoveAll(std::function<void()> action);
    // Fades the home look in over the tower (2 s).
    void ChangeToHomeTower();
    void PlayExplosion();

    virtual void ChangeToJapanTower();
    virtual void ChangeToSeaTower();
    virtual void ChangeToHalloween();

    TowerTheme theme() const { return _theme; }
    bool IsVisitTower() const;

protected:
    void Start() override;
    // The rooms from the descendants, in hierarchy order.
    void CollectSlots();
    void ApplyTheme();

private:
    void HideDefaultFlag();
    // Puts a theme's pictures into every room's inside ("Room") and frame ("Slot1").
    void DressRooms(const std::string& inside, const std::string& frame);
    TowerTheme _theme = TowerTheme::None;
};

}  // namespace lf
