/*
 * Shows the current world with its castles and plays the building effect on one of them. The
 * template makes a view for each world name, with castle pictures, a hammer and smoke; Reset shows
 * the view that matches the current world and remembers it in worldCurrent. From then on two
 * events drive the screen: CastleBuilded runs the effect on that view, and CastleReseted picks and
 * redraws the view again. The castle music starts on showing and on resuming, and is replaced once
 * the popup is dismissed.
 */
#include "game/home/WorldPopup.h"

#include <string>

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/UniverseResources.h"
#include "game/home/CastlePopup.h"
#include "game/home/KingdomPopups.h"
#include "game/home/WorldCollectPopup.h"
#include "game/ui/HammerAnimation.h"
#include "game/ui/ILevelController.h"
#include "game/ui/PopupController.h"
#include "game/ui/ButtonNoti.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// How long the hammer stays over a castle before the pictures are refreshed and the smoke rises.
constexpr float kBuildSeconds = 2.2f;

// With no sound controller the request is dropped, so callers need no check of their own.
void PlayMusic(SoundType cue) {
    if (SoundController* s = SoundController::Instance()) s->PlayBackground(cue);
}

void PlayCue(SoundType cue) {
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(cue);
}

// Where the castles stand on each world's picture (view units, from its centre).
// Each world lays its four castles out its own way.
Vec2 CastleSpot(WorldType world, int index) {
    // Back row first, so the front row is drawn over it; all on the ground of the backdrop.
    static const Vec2 kSpots[6][4] = {
        {{-250, -60}, {250, -110}, {-240, -380}, {240, -420}},  // Desert
        {{-260, -60}, {260, -60}, {-250, -400}, {250, -400}},   // Earth
        {{0, -40}, {-290, -200}, {290, -200}, {0, -440}},       // Iceland
        {{-270, -40}, {270, -120}, {-270, -380}, {270, -440}},  // Inferno
        {{-220, -50}, {250, -90}, {-250, -400}, {220, -430}},   // Jade
        {{0, -20}, {-280, -210}, {280, -210}, {0, -430}},       // Olympus
    };
    // The enum value picks the row, so the rows must keep the order of WorldType. A world added
    // without a row would get {0, 0} for each castle, stacking them all at the centre.
    const int w = static_cast<int>(world);
    if (w < 0 || w >= 6 || index < 0) return {0, 0};
    if (index < 4) return kSpots[w][index];
    return {static_cast<float>((index % 2) ? 250 : -250), -200.0f - 150.0f * static_cast<float>(index - 3)};
}

}  // namespace

namespace kingdom {

// Pairs pictures with the catalog's castles by index. A picture with no castle behind it, or whose
// castle has no current data, is hidden: with three castles in the catalog the fourth picture goes
// away.
void World::Reset() {
    WorldResources* world = nullptr;
    if (ResourcesController::Universe) world = ResourcesController::Universe->GetWorld(worldType);
    for (size_t i = 0; i < castles.size(); ++i) {
        Image* img = castles[i].Get();
        if (!img) continue;
        CastleData* current = (world && i < world->Castles.size()) ? world->Castles[i].CastleCurrent() : nullptr;
        if (!current) {
            img->gameObject().SetActive(false);
            continue;
        }
        img->sprite = current->Sprite;
        // Has to follow the sprite change, as the size is taken from the sprite; it replaces the
        // 300 by 300 given in the template.
        img->SetNativeSize();
        img->gameObject().SetActive(true);
    }
    // The delayed step in Build counts on this to take the hammer away.
    if (GameObject* h = hammer.Get()) h->SetActive(false);
}

// Swings the hammer over the castle and leaves the old picture in place until the delay ends, when
// Reset brings in the new one. An index outside the castle list gets the starting sound and
// nothing else.
void World::Build(int castleIndex) {
    PlayCue(SoundType::BuildItem);
    if (castleIndex < 0 || static_cast<size_t>(castleIndex) >= castles.size()) return;
    Image* img = castles[castleIndex].Get();
    GameObject* h = hammer.Get();
    if (!img || !h) return;
    auto* target = img->GetComponent<RectTransform>();
    auto* rt = h->GetComponent<RectTransform>();
    // Up and to the right of the castle: one at {-250, -60} puts the hammer at {-150, 40}.
    if (target && rt) rt->SetAnchoredPosition(target->anchoredPosition() + Vec2{100, 100});
    h->SetActive(true);
    Ref<World> self = this;
    // Drops the pending finish of an earlier build, so two builds within the delay end in one
    // refresh, which covers all castles, and one puff of smoke at the later castle. It must
    // precede Delay, which uses the same handle.
    Tween::Kill(gameObject().Handle());
    Tween::Delay(gameObject().Handle(), kBuildSeconds, [self, castleIndex] {
        // The world may have been destroyed during the wait, so it is reached through a Ref and
        // the castle is looked up again by index.
        World* w = self.Get();
        if (!w) return;
        // Runs before the smoke, so the puff rises over the new picture with the hammer already
        // gone.
        w->Reset();
        Image* c = static_cast<size_t>(castleIndex) < w->castles.size() ? w->castles[castleIndex].Get() : nullptr;
        if (ParticleEmitter* s = w->smoke.Get(); s && c) {
            auto* from = c->GetComponent<RectTransform>();
            auto* at = s->GetComponent<RectTransform>();
            if (from && at) at->SetAnchoredPosition(from->anchoredPosition() + Vec2{0, 100});
            s->gameObject().SetActive(true);
            s->Play();
        }
        PlayCue(SoundType::BuildItemDone);
    });
}

}  // namespace kingdom

// Subscribes here and not in BeforeShow, so repeated showings leave the subscriptions alone. The
// first Reset also hides the views of the other worlds, which the template leaves switched on.
void WorldPopup::AfterInstantiate() {
    EventController::CastleBuilded.Set(this, [this](int32_t index) { Build(index); });
    EventController::CastleReseted.Set(this, [this] { Reset(); });
    Reset();
}

void WorldPopup::BeforeShow() {
    PlayMusic(SoundType::BackgroundCastle);
    Reset();
}

// Only the music needs restoring here; a world chosen in the list arrives through CastleReseted.
void WorldPopup::BeforeResume() { PlayMusic(SoundType::BackgroundCastle); }

void WorldPopup::Reset() {
    WorldResources* current = CurrentWorldOrDefault();
    // Cleared first, so when no view matches the current world all of them are hidden and Build
    // has nothing to act on, instead of using the previous view.
    worldCurrent = nullptr;
    for (auto& ref : worlds) {
        kingdom::World* w = ref.Get();
        if (!w) continue;
        const bool shown = current && w->worldType == current->WorldType;
        w->gameObject().SetActive(shown);
        if (shown) {
            worldCurrent = w;
            w->Reset();
        }
    }
}

void WorldPopup::Build(int castleIndex) {
    if (kingdom::World* w = worldCurrent.Get()) w->Build(castleIndex);
}

void WorldPopup::OnClickBuildButton() {
    if (PopupController* p = controller()) p->Show<CastlePopup>({}, ShowAction::DoNothing);
}

void WorldPopup::OnClickWorldPopup() {
    if (PopupController* p = controller()) p->Show<WorldCollectPopup>({}, ShowAction::DoNothing);
}

void WorldPopup::Close() { Popup::Close(); }

// Every way out (close, back, Esc, a popup shown over it that dismisses it)
// ends here, so the music is put back in one place.
void WorldPopup::AfterDismissed() {
    // Looked up at the moment of leaving: a level controller means the popup was over a running
    // level, otherwise the home music returns.
    PlayMusic(ILevelController::Find() ? SoundType::BackgroundInGame : SoundType::BackgroundHome);
}

Prefab WorldPopup::Template() {
    return Prefab("WorldPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<WorldPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {1040, 1640});
        popup->SetContainer(panel);
        Ref<WorldPopup> self = popup;

        RectTransform* view = PopupLayout::Rect(panel, "Worlds", {960, 1320}, {0.5f, 0.5f}, {0, 10});
        // The index serves as both the enum value and the place in kWorldTypeNames, so the two
        // must share one order. The name also selects the backdrop file.
        for (size_t wi = 0; wi < kWorldTypeNames.size(); ++wi) {
            const auto type = static_cast<WorldType>(wi);
            const std::string name(kWorldTypeNames[wi]);
            Image* bg = PopupLayout::Picture(&view->gameObject(), name, "art/world/" + name + ".svg", {960, 1320});
            bg->preserveAspect = false;
            auto* world = bg->gameObject().AddComponent<kingdom::World>();
            world->worldType = type;
            // Four matches the columns of kSpots. It also limits Build, which turns down index 4
            // and above.
            for (int c = 0; c < 4; ++c) {
                Image* castle = PopupLayout::Picture(&bg->gameObject(), "Castle" + std::to_string(c), "", {300, 300},
                                                     {0.5f, 0.5f}, CastleSpot(type, c));
                world->castles.emplace_back(castle);
            }
            // Made after the castles so that it is drawn over them, and the smoke after it in
            // turn.
            Image* hammer = PopupLayout::Picture(&bg->gameObject(), "Hammer", "art/ui/btn_build.svg", {150, 150});
            auto* swing = hammer->gameObject().AddComponent<HammerAnimation>();
            swing->durationForward = 0.25f;
            swing->durationBackward = 0.15f;
            swing->angleForward = 50;
            swing->angleBackward = -10;
            hammer->gameObject().SetActive(false);
            world->hammer = &hammer->gameObject();
            RectTransform* smokeAt = PopupLayout::Rect(&bg->gameObject(), "Smoke", {10, 10});
            auto* smoke = smokeAt->gameObject().AddComponent<ParticleEmitter>();
            smoke->texture = "art/fx/smoke.svg";
            // The smoke waits for Play at the end of a build. Without looping it runs 0.4 s at 40
            // per second, about 16 puffs, and the last fades at most 0.4 + 1.0 = 1.4 s after the
            // start.
            smoke->playOnAwake = false;
            smoke->looping = false;
            smoke->duration = 0.4f;
            smoke->rateOverTime = 40;
            smoke->startLifetimeMin = 0.6f;
            smoke->startLifetimeMax = 1.0f;
            smoke->startSpeedMin = 60;
            smoke->startSpeedMax = 160;
            smoke->startSizeMin = 60;
            smoke->startSizeMax = 120;
            smoke->spread = 180;
            smoke->simulationSpace = ParticleEmitter::Space::Local;
            world->smoke = smoke;
            popup->worlds.emplace_back(world);
        }

        auto* title = PopupLayout::Label(panel, "Title", "WorldPopup_txtTitle", 72, {700, 110}, {0.5f, 1}, {0, -70});
        (void)title;
        // The buttons are made after the world pictures, so they are drawn on top where the two
        // meet.
        Button* build = PopupLayout::PictureButton(panel, "BuildButton", "art/ui/btn_build.svg", "", {170, 170},
                                                   {320, -700}, [self] {
                                                       if (WorldPopup* p = self.Get()) p->OnClickBuildButton();
                                                   });
        ButtonNoti::Attach(&build->gameObject(), NotiType::Build);
        PopupLayout::Label(panel, "BuildLabel", "Button_txtBuild", 44, {240, 60}, {0.5f, 0.5f}, {320, -800});
        Button* worlds = PopupLayout::PictureButton(panel, "WorldButton", "art/ui/btn_world.svg", "", {170, 170},
                                                    {-320, -700}, [self] {
                                                        if (WorldPopup* p = self.Get()) p->OnClickWorldPopup();
                                                    });
        ButtonNoti::Attach(&worlds->gameObject(), NotiType::World);
        PopupLayout::Label(panel, "WorldLabel", "WorldCollectPopup_txtTitle", 44, {240, 60}, {0.5f, 0.5f},
                           {-320, -800});
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf
