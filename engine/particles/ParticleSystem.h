#pragma once
// A small particle effect: bursts and a steady rate, random lifetime, speed, direction and size,
// gravity, colour and size over each particle's life, and an optional emitter that bursts where a
// particle dies (fireworks). Seeded, so the same play gives the same particles.
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

struct ParticleRange
{
    float min = 1, max = 1;
};

struct ParticleBurst
{
    float time = 0;
    int count = 10;
};

struct ParticleColorKey
{
    float time = 0;
    Color color = Color::White();
};

struct ParticleSizeKey
{
    float time = 0;
    float size = 1;
};

struct Particle
{
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::White();
};

class ParticleSystem : public ComponentOf<ParticleSystem, DrawableComponent>
{
public:
    // Main.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    // World space: particles stay where they were emitted when the node moves.
    bool simulateInWorldSpace = true;
    int maxParticles = 500;
    ParticleRange startLifetime{1, 1};
    ParticleRange startSpeed{2, 2};
    ParticleRange startSize{0.2f, 0.2f};
    // Each particle's colour is picked between the two.
    Color startColor = Color::White();
    Color startColor2 = Color::White();
    // 1 pulls down at 9.81 units per second squared.
    float gravityModifier = 0;

    // Emission.
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts;

    // Shape: directions within `spread` degrees around `direction` (90 = up), from a disc.
    float direction = 90;
    float spread = 360;
    float radius = 0;

    // Multipliers over each particle's life (0 to 1); empty: constant.
    std::vector<ParticleColorKey> colorOverLifetime;
    std::vector<ParticleSizeKey> sizeOverLifetime;

    // None: solid squares.
    std::shared_ptr<const Sprite> sprite;
    std::uint32_t randomSeed = 1;

    // Bursts `deathEmitCount` particles where each particle dies (not owned; usually a child).
    ParticleSystem* deathEmitter = nullptr;
    int deathEmitCount = 0;

    // Starts from the beginning (also when playing) this system and, with children, every
    // active system below its node.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Emits now, at the shape, or at a world point.
    void Emit(int count);
    void EmitAt(Vec2 worldPoint, int count);
    // Advances the effect; Update calls it with the frame's time step.
    void Simulate(float seconds);

    void OnEnable() override;
    void Update() override;
    void AppendDraws(DrawContext& context) const override;
    void RemapReferences(const CloneMap& map) override;

private:
    std::vector<ParticleSystem*> SystemsBelow(bool withChildren);
    void Restart();
    void Spawn(Vec2 origin, bool atShape);
    Vec2 Origin() const;
    float Random01();
    float RandomIn(ParticleRange range);

    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    float time_ = 0;
    float rateCarry_ = 0;
    std::uint64_t rng_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};
