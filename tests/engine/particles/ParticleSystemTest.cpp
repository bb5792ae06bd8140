/*
 * Checks particle emission, lifetime, child systems, random seeds and drawing by stepping the
 * engine through frames of fixed length. Each test adds a system to a node, sets its public
 * fields, calls Play and compares particle counts with ones worked out by hand. The drawing test
 * goes on to build a render list and measures the resulting quads.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
// Frames stay at or under a third of a second, where the engine clamps long frames.
class ParticleSystemTest : public EngineFixture
{
protected:
    // Puts the system on a new node, under the parent if one is given and otherwise directly in
    // the scene.
    ParticleSystem* Add(Node* parent = nullptr)
    {
        Node* node = parent ? parent->CreateChild("effect") : engine.GetScene().CreateNode("effect");
        return node->AddComponent<ParticleSystem>();
    }
};
} // namespace

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnTimeAndParticlesDieAtTheirLifetime)
{
    ParticleSystem* ps = Add();
    ps->duration = 1;
    // Each burst is a time in seconds and a number of particles.
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->rateOverTime = 10;
    ps->startLifetime = {0.25f, 0.25f};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5); // the burst at 0 shows at once
    EXPECT_TRUE(ps->isPlaying());
    Frame(0.1); // +1 from the rate
    EXPECT_EQ(ps->particleCount(), 6);
    Frame(0.2); // the first five are 0.3 old and gone; +2
    EXPECT_EQ(ps->particleCount(), 3);
    Frame(0.25); // 0.55: the burst at 0.5 and +2 from the rate; the older ones die
    EXPECT_EQ(ps->particleCount(), 3 + 2);
    // Six frames of 0.25 go from 0.55 to 2.05, well past the duration of 1 plus the last
    // particle's 0.25.
    Frames(6, 0.25); // past the end: no more emission, and everything dies
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRefiresBurstsAndStopEndsEmission)
{
    ParticleSystem* ps = Add();
    ps->looping = true;
    ps->duration = 0.5f;
    ps->bursts = {{0, 4}};
    // Ten seconds outlast the test, so no particle dies of age and the counts show emission alone.
    ps->startLifetime = {10, 10};
    ps->Play();
    Frame(0.3);
    EXPECT_EQ(ps->particleCount(), 4);
    // The time reaches 0.6, which is 0.1 into the second pass, so the burst at 0 fires again: 4 +
    // 4 = 8.
    Frame(0.3); // wrapped past 0.5
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Stop();
    Frame(0.25);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_TRUE(ps->isPlaying()); // particles are still alive
    // Unlike the plain Stop above, this call also removes the living particles, so the system
    // stops playing at once.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWithChildrenRestartsActiveChildSystemsOnly)
{
    ParticleSystem* root = Add();
    root->bursts = {{0, 1}};
    ParticleSystem* child = Add(root->GetNode());
    child->bursts = {{0, 2}};
    ParticleSystem* hidden = Add(root->GetNode());
    hidden->bursts = {{0, 3}};
    hidden->GetNode()->SetActive(false);
    root->Play();
    EXPECT_EQ(root->particleCount(), 1);
    EXPECT_EQ(child->particleCount(), 2);
    EXPECT_EQ(hidden->particleCount(), 0);
    // Had the old particles been kept, the child would now hold 4.
    root->Play(); // a restart, not an addition
    EXPECT_EQ(child->particleCount(), 2);
    root->Play(false);
    EXPECT_EQ(child->particleCount(), 2);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatAndGravityAndDeathBurstsWork)
{
    // Plays a new system with the given seed for one frame and returns the x positions. The node
    // is destroyed afterwards so that runs do not pile up in the scene.
    auto run = [&](std::uint32_t seed)
    {
        ParticleSystem* ps = Add();
        ps->randomSeed = seed;
        ps->bursts = {{0, 20}};
        ps->startSpeed = {1, 3};
        ps->Play();
        Frame(0.1);
        std::vector<float> xs;
        for (const Particle& p : ps->Particles())
            xs.push_back(p.position.x);
        Destroy(ps->GetNode());
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    // Speeds vary between 1 and 3, and another seed must give at least one different position
    // among the 20.
    EXPECT_NE(run(7), run(8));

    ParticleSystem* rocket = Add();
    rocket->bursts = {{0, 2}};
    rocket->startSpeed = {0, 0};
    rocket->startLifetime = {0.5f, 0.5f};
    rocket->gravityModifier = 1;
    ParticleSystem* sparks = Add(rocket->GetNode());
    // Long enough that the sparks are still alive when they are counted.
    sparks->startLifetime = {5, 5};
    rocket->deathEmitter = sparks;
    rocket->deathEmitCount = 6;
    // Without children, so sparks is not started by itself and its particles come only from the
    // rockets' deaths.
    rocket->Play(false);
    Frame(0.25);
    ASSERT_EQ(rocket->particleCount(), 2);
    EXPECT_LT(rocket->Particles()[0].velocity.y, -2.4f); // 9.81 x 0.25 downward
    // The time is now 0.55, past the lifetime of 0.5. Both rockets die and give 6 sparks each, 12
    // in all.
    Frame(0.3);
    EXPECT_EQ(rocket->particleCount(), 0);
    EXPECT_EQ(sparks->particleCount(), 12);
    // The sparks start where the rockets died, which gravity has pulled below the node's height of
    // 0.
    EXPECT_LT(sparks->Particles()[0].position.y, 0);
}

TEST_F(ParticleSystemTest, ParticlesDrawAsQuadsWithColourAndSizeOverLife)
{
    Node* cameraNode = engine.GetScene().CreateNode("Camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->isMainCamera = true;
    // This is half the visible height, so 100 units fill the 100 pixels passed to Build and one
    // unit is one pixel.
    camera->orthographicSize = 50;
    ParticleSystem* ps = Add();
    ps->bursts = {{0, 3}};
    ps->startSpeed = {0, 0};
    ps->startSize = {2, 2};
    ps->startLifetime = {1, 1};
    ps->sortingOrder = 4;
    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.5f}};
    ps->Play();
    // Two frames of 0.25 reach half of the 1 second lifetime. Green and alpha are then halfway
    // from 1 to 0, and the size factor is halfway from 1 to 0.5, at 0.75.
    Frames(2, 0.25);
    RenderSystem render;
    render.Build(100, 100);
    const DrawList& list = render.GetDrawList();
    ASSERT_EQ(list.Count(), 3u);
    const DrawQuad& q = list.At(0);
    EXPECT_EQ(q.texture, nullptr);
    EXPECT_NEAR(q.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(q.position[1].x - q.position[0].x, 1.5f, 1e-4f); // 2 x 0.75 units at 1 pixel each
}
