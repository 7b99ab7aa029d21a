/*
 * Runs a particle effect from birth to drawing. Play resets the cycle state and seeds the
 * emitter's own generator; Update then feeds the frame time to Simulate, which ages and moves the
 * living, removes the expired, walks the emission cycle through Spawn and at the end applies the
 * stop action. Draw turns the live particles into one batch of triangles, with colour and size
 * evaluated at age / lifetime. World-space particles are stored in world coordinates at birth,
 * while local ones follow the object's transform when drawn.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"

namespace lf {

Color ColorOverLife::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().t) return keys.front().color;
    // Takes the first key at or past `t`, so keys must be in ascending order. With keys at 0 and
    // 0.5, t = 0.25 blends the two half and half.
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            return Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].t) / span : 1);
        }
    return keys.back().color;
}

float SizeOverLife::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().t) return keys.front().size;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            return Lerp(keys[i - 1].size, keys[i].size, span > 0 ? (t - keys[i - 1].t) / span : 1);
        }
    return keys.back().size;
}

void ParticleEmitter::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleEmitter::Play(bool withChildren) {
    // A nonzero seed gives the same sequence at each Play; zero takes a draw from the shared
    // generator and so shifts its later results.
    _rng.seed(static_cast<std::mt19937::result_type>(seed ? seed : Random::Engine()()));
    _time = 0;
    _delayLeft = startDelay;
    _emitCarry = 0;
    _nextBurst = 0;
    _emitting = true;
    _stopped = false;
    _everPlayed = true;
    // Simulate walks the bursts with a single index and stops at the first one not yet due, so
    // they must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    if (_delayLeft <= 0) Simulate(0);  // bursts at time 0 appear at once
    if (withChildren)
        for (auto* child : gameObject().GetComponentsInChildren<ParticleEmitter>(true))
            if (child != this) child->Play(false);
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
    _emitting = false;
    // IsPlaying turns false at once, though IsAlive stays true until the remaining particles have
    // died. A stop action still waits for them.
    _stopped = true;
    if (clear) _particles.clear();
    if (withChildren)
        for (auto* child : gameObject().GetComponentsInChildren<ParticleEmitter>(true))
            if (child != this) child->Stop(false, clear);
}

void ParticleEmitter::Clear(bool withChildren) {
    _particles.clear();
    if (withChildren)
        for (auto* child : gameObject().GetComponentsInChildren<ParticleEmitter>(true))
            if (child != this) child->Clear(false);
}

void ParticleEmitter::Restart(bool withChildren) {
    Clear(withChildren);
    Play(withChildren);
}

bool ParticleEmitter::IsPlaying() const { return !_stopped && IsAlive(); }

void ParticleEmitter::Emit(int count) { Spawn(count); }

float ParticleEmitter::Rand(float a, float b) {
    // An empty or fixed range returns without using up a random number, so widening one changes
    // the later values of a seeded run.
    if (!(b > a)) return a;
    return std::uniform_real_distribution<float>(a, b)(_rng);
}

void ParticleEmitter::Spawn(int count) {
    count = std::min(count, maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0) return;
    const Transform& t = transform();
    Affine toWorld = t.LocalToWorld();
    // In local space Draw's model matrix applies the object's rotation; adding it here as well
    // would turn the particles twice.
    float baseAngle = direction + (simulationSpace == Space::World ? t.rotation() : 0.0f);
    // The world length of the object's x axis: at a uniform scale of 2, speeds and sizes double.
    const float unit = simulationSpace == Space::World && inheritScale ? toWorld.ApplyVector({1, 0}).Length() : 1.0f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vec2 local;
        if (shape == Shape::Circle) {
            // The square root spreads points evenly over the disc: a quarter of them fall within
            // half the radius, which is a quarter of the area.
            float a = Rand(0, 360) * kDegToRad, r = shapeRadius * std::sqrt(Rand(0, 1));
            local = {std::cos(a) * r, std::sin(a) * r};
        } else if (shape == Shape::Box) {
            local = {Rand(-shapeSize.x / 2, shapeSize.x / 2), Rand(-shapeSize.y / 2, shapeSize.y / 2)};
        }
        p.position = simulationSpace == Space::World ? toWorld.Apply(Vec3(local.x, local.y, 0)).xy() : local;
        float angle = (baseAngle + Rand(-spread / 2, spread / 2)) * kDegToRad;
        float speed = Rand(startSpeedMin, startSpeedMax) * unit;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps age / lifetime finite.
        p.lifetime = std::max(1e-3f, Rand(startLifetimeMin, startLifetimeMax));
        p.size = Rand(startSizeMin, startSizeMax) * unit;
        p.rotation = Rand(startRotationMin, startRotationMax);
        p.angularVelocity = Rand(angularVelocityMin, angularVelocityMax);
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the living first, so particles born this step start at their origin.
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        // Clamped so that a long step stops the particle instead of reversing it: drag 2 over 0.1
        // s keeps 0.8 of the velocity, over 1 s none.
        if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        float step = dt;
        // The step that ends the delay spends only what was left of it; the rest goes to emission
        // in the same call.
        if (_delayLeft > 0) {
            float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
            if (_delayLeft > 0) return;
        }
        // Walk the cycle, wrapping for loops, emitting bursts and the rate's share.
        float left = step;
        // Lets the loop run once with a zero step, which is how Play's Simulate(0) fires the
        // bursts at time 0.
        bool first = true;
        while (_emitting && (left > 0 || first)) {
            first = false;
            // The minimum length keeps `left` shrinking; a looping cycle of zero length would
            // never end. With duration 1, _time 0.8 and a step of 0.5, the walk covers 0.2, wraps,
            // then covers 0.3.
            float cycleEnd = std::max(duration, 1e-3f);
            float span = std::min(left, cycleEnd - _time);
            float end = _time + span;
            while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= end + 1e-6f) {
                Spawn(bursts[_nextBurst].count);
                ++_nextBurst;
            }
            // Fractions carry over to later steps: at rate 10, a span of 0.25 is worth 2.5, so 2
            // are spawned and 0.5 is kept, and the next such span spawns 3.
            _emitCarry += static_cast<double>(rateOverTime) * span;
            int n = static_cast<int>(_emitCarry);
            _emitCarry -= n;
            Spawn(n);
            _time = end;
            left -= span;
            if (_time >= cycleEnd - 1e-6f) {
                if (looping) {
                    _time = 0;
                    _nextBurst = 0;
                    if (left <= 0) break;
                } else {
                    _emitting = false;
                }
            }
        }
    }

    // Waits for the emitters on the children too. Clearing _everPlayed makes the action run once
    // per Play, and an emitter used through Emit alone never triggers it.
    if (!IsAlive() && _everPlayed && stopAction != StopAction::None && !SubtreeAlive()) {
        _everPlayed = false;
        if (stopAction == StopAction::Destroy) GameObject::Destroy(&gameObject());
        else gameObject().SetActive(false);
    }
}

bool ParticleEmitter::SubtreeAlive() const {
    for (auto* e : gameObject().GetComponentsInChildren<ParticleEmitter>(true))
        if (e->IsAlive()) return true;
    return false;
}

void ParticleEmitter::Update() {
    // Set before simulating, so the update in which the last particle dies still counts. The flag
    // is shared by all emitters.
    if (!looping && IsAlive()) _oneShotUpdated = true;
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool ParticleEmitter::TakeOneShotUpdated() { return std::exchange(_oneShotUpdated, false); }

Color ParticleEmitter::ColorOf(const Particle& p) const {
    return p.color * colorOverLife.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1);
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    return p.size * sizeOverLife.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1);
}

void ParticleEmitter::Draw(Renderer& renderer, const DrawContext& context) {
    if (_particles.empty()) return;
    // World-space positions are final already, so they get the identity.
    Affine model = simulationSpace == Space::World ? Affine{} : transform().LocalToWorld();
    _vertices.clear();
    _vertices.reserve(_particles.size() * 6);
    float biggest = 0;
    for (const Particle& p : _particles) {
        Color c = ColorOf(p);
        c.a *= context.alpha;
        if (c.a <= 0) continue;
        float h = SizeOf(p) / 2;
        biggest = std::max(biggest, h * 2);
        float r = p.rotation * kDegToRad, along = h;
        if (velocityStretch > 0) {
            const float speed = p.velocity.Length();
            if (speed > 0) r = std::atan2(p.velocity.y, p.velocity.x);
            // Size 0.2 at speed 10 with a stretch of 0.05 gives a half length of 0.1 + 0.25, so
            // the quad is 0.7 long: its size plus the 0.5 travelled.
            along = h + speed * velocityStretch / 2;
            biggest = std::max(biggest, along * 2);
        }
        const float cs = std::cos(r), sn = std::sin(r);
        // Corners of the rotated quad (the picture's x along `r`), uv with y down as in the picture.
        Vec2 dx{cs * along, sn * along}, dy{-sn * h, cs * h};
        Vertex v0{p.position - dx - dy, {0, 1}, c}, v1{p.position + dx - dy, {1, 1}, c};
        Vertex v2{p.position + dx + dy, {1, 0}, c}, v3{p.position - dx + dy, {0, 0}, c};
        _vertices.insert(_vertices.end(), {v0, v1, v2, v0, v2, v3});
    }
    if (_vertices.empty()) return;
    const Texture* tex = nullptr;
    if (!texture.empty()) {
        // One texture serves the whole batch, so it is requested for the largest quad.
        int px = TextureCache::Bucket(biggest * renderer.PixelScale(model));
        tex = renderer.textures().Get(texture, px, px);
        if (!tex) return;  // missing picture: logged once by the cache
    }
    renderer.DrawGeometry(tex, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0, model, blend);
}

}  // namespace lf
