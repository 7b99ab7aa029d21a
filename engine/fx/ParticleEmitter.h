#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

namespace lf {

// A colour gradient over a particle's life (t in 0..1); no keys means white.
struct ColorOverLife {
    struct Key {
        float t;
        Color color;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};

// A size factor over a particle's life (t in 0..1); no keys means 1.
struct SizeOverLife {
    struct Key {
        float t;
        float size;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

// A particle effect: emits particles by rate and bursts, moves them (speed,
// direction spread, gravity, drag), fades colour and size over their lives and
// draws them as textured (or plain) quads. Runs on the game's scaled clock
// unless told otherwise, so it pauses with the game. Random start values come
// from a generator seeded from the game's Random when it plays, so seeded runs
// repeat. With stopAction Destroy the object removes itself once the effect
// (and the effects on its children) have finished: fire-and-forget copies.
class ParticleEmitter : public Drawable {
public:
    enum class StopAction : uint8_t { None, Disable, Destroy };
    enum class Space : uint8_t { World, Local };
    enum class Shape : uint8_t { Point, Circle, Box };

    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1;  // start size, world (or local) units
        float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
        Color color;                              // start colour
    };

    // --- emission --------------------------------------------------------
    float duration = 1;  // seconds of one cycle
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;
    int maxParticles = 1000;

    // --- start values (uniform between min and max) ------------------------
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 1, startSpeedMax = 1;
    float startSizeMin = 0.1f, startSizeMax = 0.1f;
    float startRotationMin = 0, startRotationMax = 0;
    float angularVelocityMin = 0, angularVelocityMax = 0;
    // Settable at run time (a blood tint); new particles take it.
    Color startColor = Color::White();

    // --- motion ------------------------------------------------------------
    float direction = 90;  // degrees, 0 = +x, 90 = up, in the emitter's rotation
    float spread = 0;      // full width of the cone, degrees (360 = all round)
    Vec2 gravity;          // acceleration, units per second squared
    float drag = 0;        // fraction of speed lost per second
    Shape shape = Shape::Point;
    float shapeRadius = 0;
    Vec2 shapeSize;
    Space simulationSpace = Space::World;
    // World space only: start sizes, speeds and the shape are in the object's own
    // units, as in Local space, and converted by its world scale when emitted (a
    // trail left behind by something moving inside a scaled canvas).
    bool inheritScale = false;
    bool useUnscaledTime = false;

    // --- looks -------------------------------------------------------------
    ColorOverLife colorOverLife;
    SizeOverLife sizeOverLife;
    std::string texture;  // asset path; empty draws plain quads
    // Above 0: each particle is drawn along its motion, stretched over the ground
    // it covers in this many seconds (streaks, sparks, falling drops); the start
    // rotation and spin are then ignored.
    float velocityStretch = 0;
    BlendMode blend = BlendMode::Alpha;
    StopAction stopAction = StopAction::None;
    // 0: seeded from the game's Random at each Play.
    uint64_t seed = 0;

    // Plays from the start (clearing nothing: live particles carry on). With
    // children, the emitters below this object play too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Clear and Play.
    void Restart(bool withChildren = true);
    void Emit(int count);

    // Playing and not stopped, while it emits or has live particles.
    bool IsPlaying() const;
    bool IsEmitting() const { return _emitting; }
    // Emitting or with live particles.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Seconds into the current cycle.
    float time() const { return _time; }

    // Advances the effect (Update does this with the frame's time).
    void Simulate(float dt);
    // Whether an effect that ends (not looping) was alive in an update since the last call: the
    // windowed loop keeps its full rate for such a burst, as for any motion that ends.
    static bool TakeOneShotUpdated();

    void Draw(Renderer& renderer, const DrawContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Spawn(int count);
    float Rand(float a, float b);
    bool SubtreeAlive() const;

    static inline bool _oneShotUpdated = false;
    std::vector<Particle> _particles;
    std::mt19937 _rng{1};
    float _time = 0;
    float _delayLeft = 0;
    double _emitCarry = 0;
    size_t _nextBurst = 0;
    bool _emitting = false;
    bool _stopped = true;
    bool _everPlayed = false;
    std::vector<Vertex> _vertices;
};

}  // namespace lf
