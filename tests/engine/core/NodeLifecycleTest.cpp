/*
 * Pins down the order in which nodes and components receive their lifecycle hooks. Recorder
 * components write each hook into a shared log; a test acts on the scene, steps it with Frame, and
 * compares what Take returns. Adding a component runs Awake and OnEnable at once, whereas Start
 * waits for a frame. Destroying runs the closing hooks at once, and the memory goes at the end of
 * the frame or, with DestroyImmediate, straight away. Holder covers the other concern, pointers
 * that must follow a copied tree.
 */
#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Writes every hook it receives as "name:Hook".
class Recorder : public ComponentOf<Recorder>
{
public:
    Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // A copy keeps the name and the log pointer, so hooks of an instantiated clone appear in the
    // same log under the same name.
    Recorder(const Recorder&) = default;
    // Writing from the destructor makes the moment of freeing visible, but it requires the log to
    // outlive the recorder.
    ~Recorder() override { Write("~"); }

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override
    {
        // Logged before the callback, so anything the callback causes appears after this entry.
        Write("Update");
        if (onUpdate)
            onUpdate();
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    std::function<void()> onUpdate;

private:
    void Write(const char* hook) { log_->push_back(name_ + ":" + hook); }
    std::string name_;
    std::vector<std::string>* log_;
};

// Points at nodes and components; the pointers inside a copied tree must follow the copy.
class Holder : public ComponentOf<Holder>
{
public:
    // Stores the name as seen during Awake, which later tells whether the references had been
    // re-pointed by then. A null target gives an empty name.
    void Awake() override { targetNameAtAwake = target ? target->Name() : ""; }
    void RemapReferences(const CloneMap& map) override
    {
        map.RemapInPlace(target);
        map.RemapInPlace(peer);
    }
    Node* target = nullptr;
    Holder* peer = nullptr;
    std::string targetNameAtAwake;
};

class NodeLifecycleTest : public EngineFixture
{
protected:
    // The recorders write into `log` as they go, so they go first.
    ~NodeLifecycleTest() override
    {
        // Needs the immediate form: no frame runs here to free nodes, and the loop ends only as
        // they leave Roots.
        while (!scene.Roots().empty())
            DestroyImmediate(scene.Roots().back().get());
    }

    Scene& scene = engine.GetScene();
    std::vector<std::string> log;

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        // The swap empties the log, so each check sees only the hooks since the previous Take.
        out.swap(log);
        return out;
    }
};
} // namespace

TEST_F(NodeLifecycleTest, StartRunsOnceBeforeTheFirstUpdate)
{
    Node* node = scene.CreateNode("N");
    node->AddComponent<Recorder>("a", &log);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
}

TEST_F(NodeLifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    Node* node = scene.CreateNode("N");
    auto* a = node->AddComponent<Recorder>("a", &log);
    bool added = false;
    a->onUpdate = [&]
    {
        // exchange returns the old value, so only the first update adds a component; otherwise
        // every frame would add one.
        if (!std::exchange(added, true))
            node->AddComponent<Recorder>("b", &log);
    };
    Frame();
    // b wakes inside AddComponent but gets neither Start nor Update in the frame that added it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake",
                                                "b:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update", "b:Start", "b:Update"}));
}

TEST_F(NodeLifecycleTest, DisabledComponentStartsOnlyOnceEnabled)
{
    Node* node = scene.CreateNode("N");
    auto* a = node->AddComponent<Recorder>("a", &log);
    a->SetEnabled(false);
    Frame();
    // Disabled before its first frame, the component gets no Start, and the frame leaves no trace
    // in the log.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    a->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(NodeLifecycleTest, DeferredDestroyRunsHooksAtOnceAndFreesAtTheEndOfTheFrame)
{
    Node* parent = scene.CreateNode("Parent");
    parent->AddComponent<Recorder>("p1", &log);
    parent->AddComponent<Recorder>("p2", &log);
    parent->CreateChild("Child")->AddComponent<Recorder>("c", &log);
    Frame();
    Take();

    Destroy(parent);
    // Children first, then the node's own components in reverse order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p2:OnDisable", "p2:OnDestroy",
                                                "p1:OnDisable", "p1:OnDestroy"}));
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(scene.Find("Parent"), nullptr);
    // The pointer is still valid because no frame has ended yet. A second Destroy must not run the
    // hooks again.
    Destroy(parent);
    EXPECT_TRUE(log.empty());
    Frame();
    // No update after the destroy; the memory goes at the end of the frame, children first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:~", "p2:~", "p1:~"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(NodeLifecycleTest, DestroyImmediateFreesAtOnce)
{
    Node* node = scene.CreateNode("N");
    node->AddComponent<Recorder>("a", &log);
    Take();
    DestroyImmediate(node);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "a:~"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(NodeLifecycleTest, NodeDestroyedDuringUpdateGetsNoUpdateThatFrame)
{
    Node* first = scene.CreateNode("First");
    Node* second = scene.CreateNode("Second");
    auto* a = first->AddComponent<Recorder>("a", &log);
    second->AddComponent<Recorder>("b", &log);
    Frame();
    Take();
    // First was created before Second and updates before it, so b is destroyed while its own
    // update is still due.
    a->onUpdate = [&] { Destroy(second); };
    Frame();
    // b is also freed within this Frame call, since its end is the end of the frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update", "b:OnDisable", "b:OnDestroy", "b:~"}));
}

TEST_F(NodeLifecycleTest, InstantiateRepointsReferencesInsideTheCopy)
{
    Node* outside = scene.CreateNode("Outside");
    // A template outside the scene stays inert until copied.
    Node template_("Template");
    Node* child = template_.CreateChild("Child");
    child->SetActive(false);
    auto* rootHolder = template_.AddComponent<Holder>();
    auto* childHolder = child->AddComponent<Holder>();
    rootHolder->target = child;
    rootHolder->peer = childHolder;
    // This node lies outside the template, so the copy must keep pointing at the original, while
    // the other three references must move to the copy.
    childHolder->target = outside;
    childHolder->peer = rootHolder;
    EXPECT_EQ(rootHolder->targetNameAtAwake, "");

    Node* copy = Instantiate(template_, scene);
    ASSERT_NE(copy, nullptr);
    // Find reaches the child although it is inactive, and the inactive state itself is copied.
    Node* copiedChild = copy->Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_FALSE(copiedChild->ActiveSelf());
    auto* copiedRoot = copy->GetComponent<Holder>();
    auto* copiedChildHolder = copiedChild->GetComponent<Holder>();
    EXPECT_EQ(copiedRoot->target, copiedChild);
    EXPECT_EQ(copiedRoot->peer, copiedChildHolder);
    EXPECT_EQ(copiedChildHolder->target, outside);
    EXPECT_EQ(copiedChildHolder->peer, copiedRoot);
    // Awake of the copy already sees the re-pointed references.
    EXPECT_EQ(copiedRoot->targetNameAtAwake, "Child");
    // The template is untouched.
    EXPECT_EQ(rootHolder->target, child);
}

TEST_F(NodeLifecycleTest, InstantiateUnderAParentKeepsLocalValues)
{
    Node* parent = scene.CreateNode("Parent");
    parent->SetLocalPosition({5, 0, 0});
    Node* original = scene.CreateNode("Original");
    original->SetLocalPosition({1, 2, 0});
    original->SetLocalScale({2, 2, 2});
    original->AddComponent<Recorder>("o", &log);
    Take();
    Node* copy = Instantiate(*original, parent);
    EXPECT_EQ(copy->Parent(), parent);
    // The local position is taken over unchanged. Keeping the world position under a parent at x =
    // 5 would give (-4, 2, 0).
    EXPECT_EQ(copy->LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(copy->LocalScale(), (Vec3{2, 2, 2}));
    // These entries come from the copy alone, as the original's were taken before.
    EXPECT_EQ(Take(), (std::vector<std::string>{"o:Awake", "o:OnEnable"}));
}

TEST_F(NodeLifecycleTest, DestroyedComponentIsGoneAtOnceForLookupsAndFreedAtTheEndOfTheFrame)
{
    Node* node = scene.CreateNode("N");
    auto* a = node->AddComponent<Recorder>("a", &log);
    Frame();
    Take();
    Destroy(a);
    // Lookups skip the component from here on, although its memory lasts until the next frame
    // ends.
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"a:~"});
    EXPECT_TRUE(node->Components().empty());
}

TEST_F(NodeLifecycleTest, ManyDestroysKeepTheRestUpdatingOncePerFrame)
{
    std::vector<Node*> nodes;
    for (int i = 0; i < 100; ++i)
    {
        nodes.push_back(scene.CreateNode("N"));
        nodes.back()->AddComponent<Recorder>(std::to_string(i), &log);
    }
    Frame();
    for (int i = 0; i < 100; ++i)
        if (i % 5 != 0)
            Destroy(nodes[static_cast<size_t>(i)]);
    Frame();
    // Added after the 80 components were freed, to show that a newcomer joins behind the
    // survivors.
    scene.CreateNode("Late")->AddComponent<Recorder>("late", &log);
    // Throws away the starts, updates and destroy hooks so far, leaving one clean frame to
    // compare.
    Take();
    Frame();
    std::vector<std::string> expected;
    // Survivors keep their creation order: 0, 5, 10 and so on up to 95, each updated exactly once.
    for (int i = 0; i < 100; i += 5)
        expected.push_back(std::to_string(i) + ":Update");
    expected.push_back("late:Start");
    expected.push_back("late:Update");
    EXPECT_EQ(Take(), expected);
    // The 20 survivors plus the late one.
    EXPECT_EQ(scene.ComponentCount(), 21u);
}
