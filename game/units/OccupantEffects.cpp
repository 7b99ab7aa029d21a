#include "game/units/OccupantEffects.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf::OccupantEffects {

void Configure(ParticleEmitter& e, Look look) {
    const EffectLookData& s = ContentResources::Active().Look(look);
    e.texture = s.texture;
    e.startColor = s.color;
    e.startSizeMin = s.size * 0.8f;
    e.startSizeMax = s.size * 1.2f;
    e.startSpeedMin = s.speed * 0.7f;
    e.startSpeedMax = s.speed;
    e.startLifetimeMin = e.startLifetimeMax = s.lifetime;
    e.rateOverTime = s.rate;
    e.spread = s.spread;
    e.direction = s.direction;
    e.gravity = s.gravity;
    e.looping = s.looping;
    e.duration = s.looping ? 1 : s.lifetime;
    e.bursts.clear();
    if (s.burst > 0) e.bursts.push_back({0, s.burst});
    e.simulationSpace = ParticleEmitter::Space::Local;
    e.colorOverLife.keys = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
}

ParticleEmitter* AddLive(GameObject& parent, const std::string& name, Look look, Vec3 position) {
    World::BuildScope scope;
    GameObject* object = parent.CreateChild(name);
    object->transform.SetLocalPosition(position);
    auto* e = object->AddComponent<ParticleEmitter>();
    Configure(*e, look);
    e->playOnAwake = false;
    object->SetActive(false);
    return e;
}

Prefab Template(const std::string& name, Look look, Vec3 localPosition, bool selfRemoving, float scale) {
    return Prefab(name, [look, localPosition, selfRemoving, scale](GameObject& object) {
        object.transform.SetLocalPosition(localPosition);
        object.transform.SetLocalScale(Vec3(scale, scale, 1));
        auto* e = object.AddComponent<ParticleEmitter>();
        Configure(*e, look);
        e->playOnAwake = true;
        if (selfRemoving) e->stopAction = ParticleEmitter::StopAction::Destroy;
    });
}

}  // namespace lf::OccupantEffects
