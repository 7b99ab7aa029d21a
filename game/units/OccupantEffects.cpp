/*
 * Builds particle emitters from the looks in the active content resources. Apply copies one look
 * onto one emitter, and AddLayers does the same for the look's extra layers on child objects.
 * Configure sets up an existing emitter without layers, AddLive prepares an inactive child to be
 * started later, and Template describes copies that play by themselves. A template fetches its
 * look when its builder runs, so it follows the content active at that time.
 */
#include "game/units/OccupantEffects.h"

#include <algorithm>

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace lf::OccupantEffects {

namespace {

// Overwrites the settings it handles, so an emitter can be given another look. It leaves
// playOnAwake, the stop action and the layers to the callers.
void Apply(ParticleEmitter& e, const EffectLookData& s) {
    e.texture = s.texture;
    e.startColor = s.color;
    e.startSizeMin = s.sizeMin;
    e.startSizeMax = s.sizeMax;
    e.startSpeedMin = s.speedMin;
    e.startSpeedMax = s.speedMax;
    e.startLifetimeMin = s.lifetimeMin;
    e.startLifetimeMax = s.lifetimeMax;
    e.rateOverTime = s.rate;
    e.spread = s.spread;
    e.direction = s.direction;
    e.gravity = s.gravity;
    e.drag = s.drag;
    e.startDelay = s.delay;
    e.looping = s.looping;
    e.bursts.clear();
    // `burst` is a shorthand for one burst at time 0 and adds to the timed list.
    if (s.burst > 0) e.bursts.push_back({0, s.burst});
    // Time of the latest burst, for the duration below: with a longest lifetime of 0.5 and a burst
    // at 0.8 the cycle lasts 0.801, just long enough to include that burst; with a lifetime of 1.2
    // it lasts 1.2.
    float last = 0;
    for (const auto& b : s.bursts) {
        e.bursts.push_back({b.time, b.count});
        last = std::max(last, b.time);
    }
    // A one-shot cycle lasts until its last burst has gone out.
    e.duration = s.looping ? 1 : std::max(s.lifetimeMax, last + 1e-3f);
    e.angularVelocityMin = s.spinMin;
    e.angularVelocityMax = s.spinMax;
    e.startRotationMin = s.rotationMin;
    e.startRotationMax = s.rotationMax;
    e.velocityStretch = s.stretch;
    // A box wins over a radius when both are given, and one positive side is enough for it.
    e.shape = s.box.x > 0 || s.box.y > 0 ? ParticleEmitter::Shape::Box
              : s.radius > 0              ? ParticleEmitter::Shape::Circle
                                          : ParticleEmitter::Shape::Point;
    e.shapeSize = s.box;
    e.shapeRadius = s.radius;
    e.blend = s.additive ? BlendMode::Additive : BlendMode::Alpha;
    // A trail is left in the room (world space, sized in the room's units); the rest moves with its object.
    e.simulationSpace = s.trail ? ParticleEmitter::Space::World : ParticleEmitter::Space::Local;
    e.inheritScale = s.trail;
    // Has to follow the copy of the look's gravity above, which it overrides.
    if (s.trail) e.gravity = Vec2{};  // world space has world units: a trail floats
    e.colorOverLife.keys.clear();
    // A look without colours starts white and fades out over the particle's life.
    if (s.colors.empty()) e.colorOverLife.keys = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    for (const auto& k : s.colors) e.colorOverLife.keys.push_back({k.t, k.color});
    e.sizeOverLife.keys.clear();
    // Size keys share the colour keys' type and carry their factor in the alpha channel.
    for (const auto& k : s.sizes) e.sizeOverLife.keys.push_back({k.t, k.color.a});
}

// The look's layers as child emitters of `object`, named after it. A self-removing
// parent waits for them before it removes the whole copy.
void AddLayers(GameObject& object, const EffectLookData& look, bool playOnAwake) {
    // Goes one level deep: a layer's own layers are not built.
    for (size_t i = 0; i < look.layers.size(); ++i) {
        const EffectLookData& l = look.layers[i];
        // Numbered from 1: the first layer of "Spark" is "SparkLayer1".
        GameObject* child = object.CreateChild(object.name + "Layer" + std::to_string(i + 1));
        child->transform.SetLocalPosition({l.offset.x, l.offset.y, 0});
        auto* e = child->AddComponent<ParticleEmitter>();
        Apply(*e, l);
        e->playOnAwake = playOnAwake;
    }
}

}  // namespace

// For emitters that already exist; the look's layers are not added.
void Configure(ParticleEmitter& e, Look look) { Apply(e, ContentResources::Active().Look(look)); }

ParticleEmitter* AddLive(GameObject& parent, const std::string& name, Look look, Vec3 position) {
    // Stays open until the return, so it covers the whole assembly, including the switch to
    // inactive.
    World::BuildScope scope;
    GameObject* object = parent.CreateChild(name);
    object->transform.SetLocalPosition(position);
    auto* e = object->AddComponent<ParticleEmitter>();
    const EffectLookData& data = ContentResources::Active().Look(look);
    Apply(*e, data);
    e->playOnAwake = false;
    AddLayers(*object, data, false);
    // Nothing plays until the caller activates the object and starts the emitter. Only the main
    // emitter is returned; the layers are its object's children.
    object->SetActive(false);
    return e;
}

void DrawOverOccupants(GameObject& object) {
    auto* canvas = object.GetComponent<Canvas>();
    // An existing canvas is reused, so a repeated call does not add a second one.
    if (!canvas) canvas = object.AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->overrideSorting = true;
    canvas->sortingOrder = kStrikeSortingOrder;
}

Prefab Template(const std::string& name, Look look, Vec3 localPosition, bool selfRemoving, float scale,
                bool overOccupants) {
    // The arguments are captured by value, since the builder can run long after this call has
    // returned.
    return Prefab(name, [look, localPosition, selfRemoving, scale, overOccupants](GameObject& object) {
        if (overOccupants) DrawOverOccupants(object);
        object.transform.SetLocalPosition(localPosition);
        object.transform.SetLocalScale(Vec3(scale, scale, 1));
        auto* e = object.AddComponent<ParticleEmitter>();
        const EffectLookData& data = ContentResources::Active().Look(look);
        Apply(*e, data);
        e->playOnAwake = true;
        // Only the main emitter gets the stop action; the layers are removed along with its
        // object.
        if (selfRemoving) e->stopAction = ParticleEmitter::StopAction::Destroy;
        // The layers are set to play on awake like the main emitter, so a copy starts as a whole.
        AddLayers(object, data, true);
    });
}

}  // namespace lf::OccupantEffects
