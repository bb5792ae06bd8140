/*
 * Simulates a particle effect on the CPU and turns the living particles into quads. Play restarts
 * the chosen systems and runs a zero-length step; after that Update feeds frame time to Simulate,
 * which ages and removes particles before emitting new ones through Spawn. Spawn is also the path
 * for Emit and EmitAt, so the particle limit and the seeded random sequence cover them all.
 * Positions are in world or node space depending on simulateInWorldSpace, and emission, deaths and
 * drawing must agree on which.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kGravity = 9.81f;

// Piecewise-linear lookup over keys sorted by time.
template <typename Key, typename Value, typename Get, typename Lerp>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Get get, Lerp lerp)
{
    if (keys.empty())
        return fallback;
    // Times outside the keys hold the nearest end's value, so a curve need not start at 0 or end
    // at 1.
    if (t <= keys.front().time)
        return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time)
        {
            // With size 1 at time 0.2 and size 3 at 0.6, t = 0.3 is a quarter of the way and gives
            // 1.5. Two keys at one time make a jump: the earlier value holds up to that time, the
            // later one after it.
            const float span = keys[i].time - keys[i - 1].time;
            return lerp(get(keys[i - 1]), get(keys[i]), span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    return get(keys.back());
}

float SizeAt(const std::vector<ParticleSizeKey>& keys, float t)
{
    return Evaluate(
        keys, t, 1.0f, [](const ParticleSizeKey& k) { return k.size; },
        [](float a, float b, float k) { return a + (b - a) * k; });
}

Color ColorAt(const std::vector<ParticleColorKey>& keys, float t)
{
    return Evaluate(
        keys, t, Color::White(), [](const ParticleColorKey& k) { return k.color; },
        [](Color a, Color b, float k) { return Color::Lerp(a, b, k); });
}
} // namespace

float ParticleSystem::Random01()
{
    // PCG32: small, fast and the same on every platform.
    const std::uint64_t old = rng_;
    rng_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift by 32, undefined when rot is 0, into a shift by 0.
    const std::uint32_t bits = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and 1 is never
    // returned.
    return static_cast<float>(bits >> 8) / 16777216.0f;
}

float ParticleSystem::RandomIn(ParticleRange range)
{
    return range.min + (range.max - range.min) * Random01();
}

std::vector<ParticleSystem*> ParticleSystem::SystemsBelow(bool withChildren)
{
    std::vector<ParticleSystem*> systems;
    if (!withChildren)
    {
        systems.push_back(this);
        return systems;
    }
    if (GetNode())
        GetNode()->GetComponentsInChildren<ParticleSystem>(systems);
    // Keeps this system in the answer when it has no node or the search did not return it.
    if (std::find(systems.begin(), systems.end(), this) == systems.end())
        systems.insert(systems.begin(), this);
    return systems;
}

// Resets all playing state together: a leftover rate fraction or generator state would make a
// replay with the same seed differ.
void ParticleSystem::Restart()
{
    particles_.clear();
    burstFired_.assign(bursts.size(), false);
    time_ = 0;
    rateCarry_ = 0;
    rng_ = randomSeed * 2654435761ULL + 0x853c49e6748fea9bULL;
    playing_ = emitting_ = true;
}

void ParticleSystem::Play(bool withChildren)
{
    // Systems that are switched off do not play, as they would not update.
    std::vector<ParticleSystem*> systems = SystemsBelow(withChildren);
    std::erase_if(systems, [](const ParticleSystem* s) { return !s->IsActiveAndEnabled(); });
    for (ParticleSystem* s : systems)
        s->Restart();
    // Bursts at time 0 show in the frame of the call, not one frame later.
    for (ParticleSystem* s : systems)
        s->Simulate(0);
}

void ParticleSystem::Stop(bool withChildren, bool clear)
{
    for (ParticleSystem* s : SystemsBelow(withChildren))
    {
        s->emitting_ = false;
        if (clear)
            s->particles_.clear();
        // Without clear, the living particles play out and the system counts as playing until the
        // last one dies.
        s->playing_ = !s->particles_.empty();
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* s : SystemsBelow(withChildren))
        s->particles_.clear();
}

// In node space the emitter sits at the node's own origin, hence zero.
Vec2 ParticleSystem::Origin() const
{
    if (!simulateInWorldSpace || !GetNode())
        return {};
    return GetNode()->Position().xy();
}

void ParticleSystem::Spawn(Vec2 origin, bool atShape)
{
    // A full system drops new particles rather than replacing old ones.
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Particle p;
    // With direction 90 and spread 30 the angle falls between 75 and 105 degrees. The order of
    // random draws here is part of the effect: adding or moving one changes the particles that
    // follow for the same seed.
    const float angle = (direction + (Random01() - 0.5f) * spread) * std::numbers::pi_v<float> / 180.0f;
    const float speed = RandomIn(startSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = origin;
    if (atShape && radius > 0)
    {
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner circle holds a quarter of the area. Without it they would crowd
        // the centre.
        const float r = radius * std::sqrt(Random01());
        const float a = Random01() * 2 * std::numbers::pi_v<float>;
        p.position = origin + Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    // The lower bound keeps the age / lifetime division in AppendDraws away from zero.
    p.lifetime = std::max(RandomIn(startLifetime), 1e-3f);
    p.size = RandomIn(startSize);
    p.color = Color::Lerp(startColor, startColor2, Random01());
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count)
{
    const Vec2 origin = Origin();
    for (int i = 0; i < count; ++i)
        Spawn(origin, true);
    // Works without Play: emitting_ is left alone, so a stopped system just plays these particles
    // out.
    playing_ = playing_ || !particles_.empty();
}

void ParticleSystem::EmitAt(Vec2 worldPoint, int count)
{
    Vec2 origin = worldPoint;
    // The caller gives a world point, but particles simulated in node space are stored relative to
    // the node.
    if (!simulateInWorldSpace && GetNode())
        origin = GetNode()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0}).xy();
    for (int i = 0; i < count; ++i)
        Spawn(origin, false);
    playing_ = playing_ || !particles_.empty();
}

void ParticleSystem::Simulate(float seconds)
{
    const float dt = std::max(seconds, 0.0f);
    // Age and move the living first, so new particles start at age 0.
    std::vector<Vec2> deaths;
    for (Particle& p : particles_)
    {
        p.age += dt;
        // Velocity changes before position, so the move below already uses the new speed.
        p.velocity.y -= gravityModifier * kGravity * dt;
        p.position = p.position + p.velocity * dt;
        if (p.age >= p.lifetime && deathEmitter && deathEmitCount > 0)
            deaths.push_back(simulateInWorldSpace || !GetNode()
                                 ? p.position
                                 : GetNode()->TransformPoint({p.position.x, p.position.y, 0}).xy());
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Deaths were collected first because the emitter may be this very system, and adding to
    // particles_ inside the loop above could invalidate its iteration. Spawning after the removal
    // also frees room under maxParticles.
    for (Vec2 at : deaths)
        deathEmitter->EmitAt(at, deathEmitCount);

    if (emitting_)
    {
        float now = time_ + dt;
        const Vec2 origin = Origin();
        auto fireBursts = [&](float upTo)
        {
            for (size_t i = 0; i < bursts.size(); ++i)
                if (!burstFired_[i] && bursts[i].time <= upTo)
                {
                    burstFired_[i] = true;
                    for (int k = 0; k < bursts[i].count; ++k)
                        Spawn(origin, true);
                }
        };
        // A one-shot effect emits only up to its end: at time 0.9 of duration 1, a step of 0.3
        // counts as 0.1.
        const float emitSpan = looping ? dt : std::max(0.0f, std::min(now, duration) - time_);
        // The fraction carries over so that low rates are not lost to rounding: 25 per second in
        // steps of 0.1 adds 2.5, spawning 2 and then 3.
        rateCarry_ += rateOverTime * emitSpan;
        const int steady = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(steady);
        for (int k = 0; k < steady; ++k)
            Spawn(origin, true);
        // Fires what is left of this pass before the clock wraps. A burst timed after duration is
        // not reached.
        fireBursts(std::min(now, duration));
        if (now >= duration)
        {
            if (looping && duration > 0)
            {
                // One long step may cover several passes: 2.5 with duration 1 becomes 0.5. A
                // duration of 0 would never leave this loop, so the condition above sends it to
                // the branch that ends emission.
                while (now >= duration)
                    now -= duration;
                // A new pass arms the bursts again, and those already due at the wrapped time fire
                // in this same step.
                burstFired_.assign(bursts.size(), false);
                fireBursts(now);
            }
            else
                emitting_ = false;
        }
        time_ = now;
    }
    playing_ = emitting_ || !particles_.empty();
}

void ParticleSystem::OnEnable()
{
    DrawableComponent::OnEnable();
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::Update()
{
    if (IsAlive())
        Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::RemapReferences(const CloneMap& map)
{
    // A copied system would otherwise still burst into the original's emitter.
    map.RemapInPlace(deathEmitter);
}

void ParticleSystem::AppendDraws(DrawContext& context) const
{
    if (particles_.empty())
        return;
    const Mat4& world = context.WorldMatrix(GetNode());
    const ScreenMapping& mapping = context.Mapping();
    DrawList& list = context.List();
    Vec2 half{0.5f, 0.5f};
    DrawQuad quad;
    if (sprite && sprite->GetTexture())
    {
        const Vec2 s = sprite->Size();
        // Scales the longer side to 1, so a particle's size is its longer side: a 2 by 1 sprite
        // gives half extents 0.5 and 0.25.
        const float longest = std::max(s.x, s.y);
        half = {0.5f * s.x / longest, 0.5f * s.y / longest};
        const PixelRect r = sprite->Rect();
        const float u0 = static_cast<float>(r.x), u1 = static_cast<float>(r.x + r.w);
        const float v0 = static_cast<float>(r.y), v1 = static_cast<float>(r.y + r.h);
        quad.texture = sprite->GetTexture();
        // Same corner order as the positions below: bottom left, bottom right, top right, top
        // left. The bottom corners take the larger v.
        quad.uv = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}};
    }
    // The particles share the node's sort height, not their own.
    const float sortY = world.m[3][1];
    for (const Particle& p : particles_)
    {
        // Simulate removes particles that reach their lifetime, so t stays below 1 after a step.
        const float t = p.age / p.lifetime;
        const float size = p.size * SizeAt(sizeOverLifetime, t);
        quad.color = p.color * ColorAt(colorOverLifetime, t);
        if (quad.color.a <= 0 || size <= 0)
            continue;
        const Vec2 h = half * size;
        const Vec3 corners[4] = {{p.position.x - h.x, p.position.y - h.y, 0},
                                 {p.position.x + h.x, p.position.y - h.y, 0},
                                 {p.position.x + h.x, p.position.y + h.y, 0},
                                 {p.position.x - h.x, p.position.y + h.y, 0}};
        // World-space particles are already in place; applying the node's matrix would move them
        // twice.
        for (int i = 0; i < 4; ++i)
            quad.position[i] =
                mapping.Apply(simulateInWorldSpace ? corners[i] : world.MultiplyPoint(corners[i]));
        if (list.IsOffScreen(quad.position))
            continue;
        list.AddWorld(quad, sortingOrder, sortY, CreationOrder());
    }
}
