#include "game/units/OccupantEffects.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace lf::OccupantEffects {

namespace {
struct Settings {
    const char* texture;
    Color color;
    float size, speed, lifetime, rate, spread, direction;
    int burst;
    bool looping;
    Vec2 gravity;
};

Settings Of(Look look) {
    switch (look) {
        case Look::Fire: return {"art/fx/flame.svg", Color(1, 0.6f, 0.2f, 1), 40, 300, 0.4f, 60, 30, 180, 0, true, {}};
        case Look::Ice: return {"art/fx/ice_shard.svg", Color::White(), 30, 40, 0.5f, 30, 360, 90, 0, true, {}};
        case Look::IceGlow: return {"art/fx/glow_blue.svg", Color::White(), 50, 20, 0.4f, 20, 360, 90, 0, true, {}};
        case Look::Poison: return {"art/fx/bubble_poison.svg", Color::White(), 20, 60, 0.6f, 0, 90, 90, 12, false, {}};
        case Look::PoisonHit: return {"art/fx/bubble_poison.svg", Color::White(), 24, 50, 0.8f, 0, 120, 90, 16, false, {}};
        case Look::Web: return {"art/fx/web.svg", Color::White(), 90, 0, 0.8f, 0, 0, 90, 1, false, {}};
        case Look::WaterBall: return {"art/fx/waterball.svg", Color::White(), 50, 10, 0.3f, 30, 360, 90, 0, true, {}};
        case Look::Splash: return {"art/fx/splash.svg", Color::White(), 60, 120, 0.5f, 0, 120, 90, 8, false, Vec2(0, -400)};
        case Look::Leaves: return {"art/fx/leaf.svg", Color::White(), 24, 200, 0.6f, 0, 60, 180, 14, false, {}};
        case Look::Smoke: return {"art/fx/smoke.svg", Color(1, 1, 1, 0.8f), 60, 60, 0.7f, 0, 360, 90, 10, false, {}};
        case Look::Explosion: return {"art/fx/explosion.svg", Color::White(), 90, 150, 0.5f, 0, 360, 90, 12, false, {}};
    }
    return {"", Color::White(), 10, 10, 1, 10, 0, 90, 0, false, {}};
}
}  // namespace

void Configure(ParticleEmitter& e, Look look) {
    Settings s = Of(look);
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
