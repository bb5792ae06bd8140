/*
 * Three kinds of singleton are created, looked up, duplicated and destroyed: a plain object, a
 * component on a scene node, and a tracked component that is not made again once destroyed. Their
 * state is static and survives from test to test, so tests that depend on a clean start reset it
 * first. The last test applies this to ABTestUtils, whose drawn group must outlive the instance
 * through the key-value store.
 */
#include "shell/base/Singleton.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/base/ABTestUtils.h"
#include "shell/base/SceneSingleton.h"
#include "shell/base/TrackedSceneSingleton.h"
#include "support/EngineFixture.h"

#include <atomic>
#include <thread>

namespace
{
// Atomic because either thread may be the one that runs OnInit.
std::atomic<int> g_slowInits{0};

class SlowManager : public Singleton<SlowManager>
{
public:
    // Yielding during construction gives the other thread a chance to ask for the instance before
    // it is ready.
    SlowManager() { std::this_thread::yield(); }
    void OnInit() override { ++g_slowInits; }
};

class SceneMgr : public SceneSingleton<SceneMgr>
{
public:
    int inits = 0;
    void OnInit() override { ++inits; }
};

class Tracked : public TrackedSceneSingleton<Tracked>
{
public:
    // Static, so it counts across instances, unlike the per-object inits of SceneMgr.
    static inline int awakened = 0;
    void SingletonAwakened() override { ++awakened; }
};
} // namespace

TEST(Singleton, TwoThreadsGetOneInstanceInitialisedOnce)
{
    // Both threads must find no instance, or there would be no race to create one.
    SlowManager::DestroyInstance();
    g_slowInits = 0;
    SlowManager* seen[2] = {};
    std::thread a([&] { seen[0] = SlowManager::Instance(); });
    std::thread b([&] { seen[1] = SlowManager::Instance(); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(g_slowInits.load(), 1);
    // A further Init on a finished instance must not run OnInit again.
    SlowManager::Instance()->Init();
    EXPECT_EQ(g_slowInits.load(), 1);
    SlowManager::DestroyInstance();
    EXPECT_EQ(SlowManager::InstanceNotAutoCreate(), nullptr);
}

using SceneSingletonTest = EngineFixture;

TEST_F(SceneSingletonTest, CreatesItsNodeOnceAndAgainAfterDestruction)
{
    // This lookup only looks; Instance below is what creates the node.
    EXPECT_EQ(SceneMgr::InstanceNotAutoCreate(), nullptr);
    SceneMgr* first = SceneMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode()->Name(), "[SceneMgr]");
    EXPECT_EQ(SceneMgr::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    first->Init();
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(engine.GetScene().Roots().size(), 1u);

    Destroy(first->GetNode());
    // The destruction needs a frame to take effect before the lookup can come back empty.
    Frame();
    EXPECT_EQ(SceneMgr::InstanceNotAutoCreate(), nullptr);
    SceneMgr* second = SceneMgr::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine.GetScene().Roots().size(), 1u);
    EXPECT_EQ(second->inits, 1);
}

TEST_F(SceneSingletonTest, FindsAComponentAlreadyInTheScene)
{
    Node* placed = engine.GetScene().CreateNode("Managers");
    SceneMgr* existing = placed->AddComponent<SceneMgr>();
    // Instance adopts the component found in the scene instead of creating a node of its own.
    EXPECT_EQ(SceneMgr::Instance(), existing);
    // A second component of the type is simply not registered.
    SceneMgr* duplicate = engine.GetScene().CreateNode("Other")->AddComponent<SceneMgr>();
    EXPECT_EQ(SceneMgr::Instance(), existing);
    EXPECT_EQ(duplicate->inits, 0);
}

TEST_F(SceneSingletonTest, TrackedSingletonRemovesDuplicatesAndIsNeverRecreated)
{
    // Clears what an earlier use left behind; a leftover destroyed mark would make Instance return
    // null.
    Tracked::ResetTypeState();
    Tracked::awakened = 0;
    Tracked* first = Tracked::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode()->Name(), "__Tracked (Singleton)");
    EXPECT_TRUE(first->GetNode()->dontDestroyOnLoad);

    Node* other = engine.GetScene().CreateNode("Other");
    other->AddComponent<Tracked>();
    EXPECT_TRUE(Logged("Duplicate Tracked singleton on node Other"));
    Frame();
    // Only the duplicate component is removed; the node that carried it stays.
    EXPECT_EQ(other->GetComponent<Tracked>(), nullptr);
    EXPECT_EQ(Tracked::awakened, 1);
    EXPECT_TRUE(Tracked::IsStarted);

    Destroy(first->GetNode());
    Frame();
    EXPECT_TRUE(Tracked::IsDestroyed);
    // Once destroyed, the type answers null instead of creating a new instance, until its state is
    // reset.
    EXPECT_EQ(Tracked::Instance(), nullptr);
    Tracked::ResetTypeState();
}

TEST_F(SceneSingletonTest, TheTestGroupIsDrawnOnceAndKept)
{
    KeyValueStore store;
    KeyValueStore::SetShared(&store);
    ABTestUtils::ResetTypeState();
    // Replaces chance with a fixed draw: 1 means group B and is also the number stored.
    ABTestUtils::randomVariant = [] { return 1; };
    ABTestUtils* first = ABTestUtils::Instance();
    Frame();
    EXPECT_EQ(first->Variant(), ABVariant::B);
    EXPECT_EQ(store.GetInt("variant_name", -1), 1);

    // A later run reads the stored group instead of drawing again.
    Destroy(first->GetNode());
    Frame();
    ABTestUtils::ResetTypeState();
    // A new draw would now give 0, so group B below can only come from the store.
    ABTestUtils::randomVariant = [] { return 0; };
    ABTestUtils* second = ABTestUtils::Instance();
    Frame();
    EXPECT_EQ(second->Variant(), ABVariant::B);
    ABTestUtils::randomVariant = nullptr;
    ABTestUtils::ResetTypeState();
    // The store is local to this test, so the shared pointer must not outlast it.
    KeyValueStore::SetShared(nullptr);
}
