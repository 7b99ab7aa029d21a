/*
 * Keeps a tower's list of rooms, grows and tears it down, and changes its look. On start the rooms
 * are collected before the theme is applied, because dressing the rooms walks that list. A removed
 * room leaves the list at once, while its object shrinks away over a tween; tearing down the whole
 * tower chains such removals from the back of the list. The theme chosen at start is remembered
 * and later decides which home picture fades in when the tower turns into a home tower.
 */
#include "game/units/Tower.h"

#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundController.h"
#include "game/units/ILevelPlay.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/Player.h"

namespace lf {

namespace {
constexpr float kConvertDuration = 2.0f;

// White is the neutral tint, so an image that starts clear ends up opaque in its picture's own
// colours. The accessors go through a Ref and so tolerate the image being destroyed midway.
void FadeToWhite(Image* image, float duration) {
    if (!image) return;
    Ref<Image> ref(image);
    Tween::To<Color>(
        image->Handle(), [ref] { return ref ? ref->color : Color::White(); },
        [ref](Color c) {
            if (Image* i = ref.Get()) i->color = c;
        },
        Color::White(), duration);
}
}  // namespace

void Tower::Start() {
    CollectSlots();
    ApplyTheme();
}

void Tower::CollectSlots() {
    slots.clear();
    for (RoomTower* r : gameObject().GetComponentsInChildren<RoomTower>()) slots.emplace_back(r);
}

// The first theme set wins, in the order Japan, sea, Halloween. With none set, or no level
// running, the tower keeps the look it was built with.
void Tower::ApplyTheme() {
    ILevelPlay* gc = ILevelPlay::Current();
    if (!gc) return;
    const ILevelPlay::Theme theme = gc->BackgroundTheme();
    if (theme.japan) ChangeToJapanTower();
    else if (theme.sea) ChangeToSeaTower();
    else if (theme.halloween) ChangeToHalloween();
}

bool Tower::IsVisitTower() const { return dynamic_cast<const VisitTower*>(this) != nullptr; }

// Rooms cache their occupants, so this must run after units or items change rooms and before the
// queries below are relied on.
void Tower::RefreshRoom() {
    for (auto& r : slots)
        if (RoomTower* room = r.Get()) room->UpdateUnitCollection();
}

// Slots whose room is gone are passed over, so a tower without rooms counts as clear.
bool Tower::IsClearTower() const {
    for (auto& r : slots)
        if (RoomTower* room = r.Get(); room && !room->IsClearEnemyInRoom()) return false;
    return true;
}

// Goes by the rooms' cached unit lists, not by the hero's parent: after a move the answer is only
// as fresh as the last refresh.
RoomTower* Tower::RoomContainPlayer(const Player* player) const {
    if (!player) return nullptr;
    for (auto& r : slots) {
        RoomTower* room = r.Get();
        if (!room) continue;
        for (auto& u : room->units)
            if (u.Get() == player) return room;
    }
    return nullptr;
}

// A null room returns at once, without calling `action`; otherwise `action` runs once the
// shrinking is complete.
void Tower::RemoveSlot(RoomTower* roomTower, std::function<void()> action, float duration) {
    if (!roomTower) return;
    // Dropped before the tween starts, so the tower's queries no longer count a room that is still
    // shrinking, and RemoveAll finds the next room at the back.
    std::erase_if(slots, [roomTower](const Ref<RoomTower>& r) { return r.Get() == roomTower; });
    GameObject* object = &roomTower->gameObject();
    Ref<GameObject> roomRef(object);
    Ref<ContentSizeFitter> fitterRef = fitter;
    // Bound to the tower: the shrinking room is destroyed at the end, so it cannot own the tween.
    Tween::Value(1.f, 0.f, duration,
                 [roomRef, fitterRef](float s) {
                     if (GameObject* o = roomRef.Get()) o->transform.SetLocalScale({s, s, 1});
                     // Off and on again: the tower lays its rooms out anew.
                     if (ContentSizeFitter* f = fitterRef.Get()) {
                         f->SetEnabled(false);
                         f->SetEnabled(true);
                     }
                 },
                 Handle())
        .SetEase(Ease::Linear)
        .OnComplete([roomRef, action = std::move(action)] {
            if (GameObject* o = roomRef.Get()) GameObject::Destroy(o);
            if (action) action();
        });
}

void Tower::AddSlot() {
    if (SoundController* sc = SoundController::Instance()) sc->PlayOnce(SoundType::TowerLevelUp);
    ILevelPlay* gc = ILevelPlay::Current();
    if (gc && gc->RoomTemplate()) {
        GameObject* room = gc->RoomTemplate().Instantiate(&gameObject());
        // The new room goes to the end of the list, which makes it the first one RemoveAll takes
        // down.
        if (auto* rt = room->GetComponent<RoomTower>()) slots.emplace_back(rt);
        // Full width at once, rising from its floor: the tower grows up from the ground.
        room->transform.SetLocalScale({1, 0, 1});
        Tween::Scale(room, Vec3(1, 1, 1), 0.5f).SetEase(Ease::InQuad);
    }
    if (ParticleEmitter* s = smoke.Get()) {
        // A puff along the tower's foot, where the new room comes up.
        if (RectTransform* mine = GetComponent<RectTransform>()) {
            // The emitting box takes the tower's present width: a tower 300 wide gives a box of
            // 300 by 40.
            s->shape = ParticleEmitter::Shape::Box;
            s->shapeSize = {mine->size().x, 40};
        }
        s->gameObject().transform.SetLocalPosition({0, 30, 0});
        s->Stop(true, true);
        s->Play();
    }
}

// Takes the rooms down one after another, each step starting the next from its completion
// callback. Three rooms at 0.4 s each need about 1.2 s, with an explosion at the start of each,
// before `action` runs.
void Tower::RemoveAll(std::function<void()> action) {
    // The tower keeps its width while its rooms fall: a ruin, not a thin stick.
    if (ContentSizeFitter* f = fitter.Get()) f->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    // Empty references are popped off the back until a living room is found; `last` stays null
    // only when the list has run out.
    RoomTower* last = nullptr;
    while (!slots.empty() && !(last = slots.back().Get())) slots.pop_back();
    // The end of the chain, and also the path of a tower that had no rooms to begin with: `action`
    // runs immediately, without an explosion.
    if (!last) {
        if (action) action();
        return;
    }
    PlayExplosion();
    Ref<Tower> self(this);
    // The callback is handed on from step to step by moving it, which is why the lambda is
    // mutable. If the tower is gone by then, the chain stops and `action` is not called.
    RemoveSlot(last,
               [self, action = std::move(action)]() mutable {
                   if (Tower* t = self.Get()) t->RemoveAll(std::move(action));
               },
               0.4f);
}

void Tower::PlayExplosion() {
    if (ParticleEmitter* e = explosion.Get()) {
        e->Stop(true, true);
        e->Play();
    }
}

// Cross-fades from the enemy look to the home look. The home picture comes in over the full 2 s,
// while the old pictures wait 1 s and then fade out during the second one, so the tower is never
// left without a picture in between.
void Tower::ChangeToHomeTower() {
    Image* picture = nullptr;
    switch (_theme) {
        case TowerTheme::Japan: picture = HomeTowerJapan.Get(); break;
        case TowerTheme::Sea: picture = HomeTowerSea.Get(); break;
        case TowerTheme::Halloween: picture = HomeTowerHalloween.Get(); break;
        case TowerTheme::None: picture = homeTower.Get(); break;
    }
    if (picture) {
        // The home picture is stretched to the tower's current size, which depends on how many
        // rooms it has by now.
        if (RectTransform* mine = GetComponent<RectTransform>())
            if (RectTransform* rt = picture->rectTransform()) rt->SetSize(mine->size());
        FadeToWhite(picture, kConvertDuration);
    }
    // Separate home flags are faded in for the Japan and default looks only; the other two bring
    // in just their picture.
    if (_theme == TowerTheme::Japan)
        for (auto& f : HomeTowerJapanFlags) FadeToWhite(f.Get(), kConvertDuration);
    else if (_theme == TowerTheme::None)
        FadeToWhite(homeTowerFlag.Get(), kConvertDuration);
    // The enemy look goes in the second half: the tower's picture, and the
    // roof and flags the home look brings its own of (else two roofs show).
    std::vector<Ref<Image>> going{tower, roof};
    // Inactive flags are left out, so only those the current theme has switched on are faded.
    auto addFlag = [&going](GameObject* f) {
        if (f && f->activeSelf())
            if (auto* img = f->GetComponent<Image>()) going.emplace_back(img);
    };
    addFlag(flag.Get());
    for (auto& f : flagJapans) addFlag(f.Get());
    for (auto& f : flagSeas) addFlag(f.Get());
    for (auto& f : flagHalloweens) addFlag(f.Get());
    // The list is captured by value because the local one no longer exists when the delay ends.
    // Its entries may be null or destroyed by then, hence the check on each.
    Tween::Delay(Handle(), kConvertDuration * 0.5f, [going] {
        for (const Ref<Image>& own : going) {
            Image* t = own.Get();
            if (!t) continue;
            Tween::To<Color>(
                t->Handle(), [own] { return own ? own->color : Color::White(); },
                [own](Color c) {
                    if (Image* i = own.Get()) i->color = c;
                },
                // Out to its own colour, clear: through black it would show as a grey box.
                Color(t->color.r, t->color.g, t->color.b, 0), kConvertDuration * 0.5f);
        }
    });
    for (auto& r : slots) {
        RoomTower* room = r.Get();
        if (!room) continue;
        if (GameObject* frame = room->gameObject().Find("Slot1"))
            FadeToWhite(frame->GetComponent<Image>(), kConvertDuration);
    }
}

// An empty sprite name leaves the room's picture as it is, and rooms lacking the named child are
// skipped. Only rooms already in the list are dressed.
void Tower::DressRooms(const std::string& inside, const std::string& frame) {
    auto set = [](RoomTower& room, const char* child, const std::string& sprite) {
        if (sprite.empty()) return;
        if (GameObject* o = room.gameObject().Find(child))
            if (Image* i = o->GetComponent<Image>()) i->sprite = sprite;
    };
    for (auto& r : slots)
        if (RoomTower* room = r.Get()) {
            set(*room, "Room", inside);
            set(*room, "Slot1", frame);
        }
}

// Switched off so that the default flag does not show beside the theme's own; ChangeToHomeTower
// then passes over it as inactive.
void Tower::HideDefaultFlag() {
    if (GameObject* f = flag.Get()) f->SetActive(false);
}

void Tower::ChangeToJapanTower() {
    _theme = TowerTheme::Japan;
    if (Image* t = tower.Get()) t->sprite = towerJapan;
    if (Image* r = roof.Get(); r && !roofJapan.empty()) r->sprite = roofJapan;
    DressRooms(roomJapan, frameJapan);
    // The negative left padding shifts the rooms 10 units past the tower's left edge, and the top
    // padding keeps 270 units above them free.
    if (VerticalLayoutGroup* v = verticalLayoutGroup.Get()) {
        v->padding.left = -10;
        v->padding.top = 270;
    }
    HideDefaultFlag();
    for (auto& f : flagJapans)
        if (GameObject* o = f.Get()) o->SetActive(true);
}

void Tower::ChangeToSeaTower() {
    _theme = TowerTheme::Sea;
    if (Image* t = tower.Get()) t->sprite = towerSea;
    if (Image* r = roof.Get(); r && !roofSea.empty()) r->sprite = roofSea;
    DressRooms(roomSea, frameSea);
    if (VerticalLayoutGroup* v = verticalLayoutGroup.Get()) {
        // The sideways shift depends on the kind of tower: visit towers move their rooms 10 units
        // left, others 10 units right.
        v->padding.left = IsVisitTower() ? -10.f : 10.f;
        v->padding.top = 500;
    }
    HideDefaultFlag();
    for (auto& f : flagSeas)
        if (GameObject* o = f.Get()) o->SetActive(true);
}

// Uses the same paddings as the Japan look. The theme stored here later makes ChangeToHomeTower
// fade in the Halloween home picture.
void Tower::ChangeToHalloween() {
    _theme = TowerTheme::Halloween;
    if (Image* t = tower.Get()) t->sprite = towerHalloween;
    if (Image* r = roof.Get(); r && !roofHalloween.empty()) r->sprite = roofHalloween;
    DressRooms(roomHalloween, frameHalloween);
    if (VerticalLayoutGroup* v = verticalLayoutGroup.Get()) {
        v->padding.left = -10;
        v->padding.top = 270;
    }
    HideDefaultFlag();
    for (auto& f : flagHalloweens)
        if (GameObject* o = f.Get()) o->SetActive(true);
}

}  // namespace lf
