/*
 * Runs the announcement as a chain of timed tweens over a template built in code. OnEnable hides
 * the figure, Start brings it in after a short delay, and the end of its growth calls Arrived,
 * which fires the burst, holds, fades everything out and destroys the object. The steps share
 * `duration` and `ease`. Each callback holds a Ref and looks the object up again, because the
 * overlay can be destroyed between two steps.
 */
#include "game/levelflow/FighterOverlay.h"

#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Util.h"

namespace lf {

namespace {
constexpr Color kClearWhite{1, 1, 1, 0};
}

// The figure starts clear and at scale zero, so nothing of it shows during the delay before
// Start's tweens bring it in.
void FighterOverlay::OnEnable() {
    if (SkeletonGraphic* fig = skeletonGraphic.Get()) {
        fig->SetColor(kClearWhite);
        fig->gameObject().transform.SetLocalScale({0, 0, 0});
    }
}

// With a duration of 1 the figure waits 0.25 s, then fades and grows until 1.25 s, where the end
// of the scale tween hands over to Arrived.
void FighterOverlay::Start() {
    Ref<FighterOverlay> self = this;
    Tween::Delay(Handle(), duration * 0.25f, [self] {
        FighterOverlay* o = self.Get();
        SkeletonGraphic* fig = o ? o->skeletonGraphic.Get() : nullptr;
        if (!fig) return;
        Ref<SkeletonGraphic> f = fig;
        Tween::To<Color>(
            fig->Handle(), [f] { return f ? f->color() : Color::White(); },
            [f](Color c) {
                if (SkeletonGraphic* g = f.Get()) g->SetColor(c);
            },
            Color::White(), o->duration)
            .SetEase(o->ease);
        Tween::Scale(&fig->gameObject(), 1.0f, o->duration).SetEase(o->ease).OnComplete([self] {
            if (FighterOverlay* ov = self.Get()) ov->Arrived();
        });
    });
}

// Both delays below count from the arrival: the burst comes 0.1 s later, the fade out after a full
// `duration`. With a duration of 1 the fade runs from 2.25 s to 2.75 s.
void FighterOverlay::Arrived() {
    Util::Play(skeletonGraphic.Get(), "Idle", false);
    Ref<FighterOverlay> self = this;
    Tween::Delay(Handle(), 0.1f, [self] {
        if (FighterOverlay* o = self.Get())
            if (ParticleEmitter* p = o->particle.Get()) p->Play();
    });
    Tween::Delay(Handle(), duration, [self] {
        FighterOverlay* o = self.Get();
        if (!o) return;
        const float fade = o->duration * 0.5f;
        if (Image* img = o->image.Get()) {
            Ref<Image> i = img;
            Tween::To<Color>(
                img->Handle(), [i] { return i ? i->color : Color::White(); },
                [i](Color c) {
                    if (Image* m = i.Get()) m->color = c;
                },
                kClearWhite, fade)
                .SetEase(o->ease);
        }
        // The end of the figure's fade is what destroys the overlay. Without a figure that end
        // would not come, so the overlay is destroyed here at once.
        SkeletonGraphic* fig = o->skeletonGraphic.Get();
        if (!fig) {
            GameObject::Destroy(&o->gameObject());
            return;
        }
        Ref<SkeletonGraphic> f = fig;
        Tween::To<Color>(
            fig->Handle(), [f] { return f ? f->color() : Color::White(); },
            [f](Color c) {
                if (SkeletonGraphic* g = f.Get()) g->SetColor(c);
            },
            kClearWhite, fade)
            .SetEase(o->ease)
            .OnComplete([self] {
                if (FighterOverlay* ov = self.Get()) GameObject::Destroy(&ov->gameObject());
            });
    });
}

// The builder creates the three children first and hands their components to the FighterOverlay at
// the end; the class finds its parts through those references, not by name.
void FighterOverlay::RegisterTemplate(const std::string& path) {
    PrefabLibrary::Register(path, Prefab("FighterOverlay", [](GameObject& root) {
        auto* canvas = root.AddComponent<Canvas>();
        canvas->sortingOrder = 50;
        root.AddComponent<RectTransform>();
        root.AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;

        GameObject* bg = GameObject::Create("Background", &root);
        auto* bgRect = bg->AddComponent<RectTransform>();
        // Anchored to both sides at half height: a band as wide as the canvas and 1080 units high.
        bgRect->anchorMin = {0, 0.5f};
        bgRect->anchorMax = {1, 0.5f};
        bgRect->sizeDelta = {0, 1080};
        auto* img = bg->AddComponent<Image>();
        img->sprite = "art/ui/fighter_bg.svg";
        img->raycastTarget = false;

        GameObject* figure = GameObject::Create("Fighter", &root);
        figure->AddComponent<RectTransform>()->sizeDelta = {600, 600};
        figure->transform.SetLocalPosition({0, -260, 0});
        auto* skel = figure->AddComponent<SkeletonGraphic>();
        skel->skeletonDataFile = "skeletons/FighterOverlay.json";
        skel->initialSkinName = "Hero1";
        skel->startingAnimation = "Idle";
        skel->startingLoop = false;
        skel->unitsPerSkeletonUnit = 300;

        GameObject* burst = GameObject::Create("Burst", &root);
        // One local unit of the burst equals 100 units of the canvas it hangs in.
        burst->transform.SetLocalScale({100, 100, 1});
        auto* p = burst->AddComponent<ParticleEmitter>();
        // Arrived starts the burst; playing on creation would show it before the figure.
        p->playOnAwake = false;
        p->duration = 0.5f;
        // No steady stream: all 40 particles come from the single burst at time 0.
        p->rateOverTime = 0;
        p->bursts = {{0, 40}};
        p->startLifetimeMin = 0.5f;
        p->startLifetimeMax = 0.9f;
        p->startSpeedMin = 3;
        p->startSpeedMax = 7;
        p->startSizeMin = 0.2f;
        p->startSizeMax = 0.45f;
        p->spread = 360;
        p->drag = 1.5f;
        p->texture = "art/fx/star.svg";
        p->colorOverLife.keys = {{0, {1, 0.95f, 0.6f, 1}}, {1, {1, 0.6f, 0.2f, 0}}};

        auto* overlay = root.AddComponent<FighterOverlay>();
        overlay->image = img;
        overlay->skeletonGraphic = skel;
        overlay->particle = p;
    }));
}

}  // namespace lf
