/*
 * Keeps the node tree, its ownership and the life cycle of its components in step. A parent or the
 * scene's root list owns each attached node, and moving a node moves that unique_ptr between
 * lists. Components get callbacks only once their node is in a scene and active along its whole
 * parent chain: Awake once, then OnEnable and OnDisable as activity changes, and OnDestroy at the
 * end. The flags awoken_, enabledCalled_ and destroyed_ record how far each has come. Destruction
 * in a scene runs callbacks at once but queues the release of memory.
 */
#include "engine/core/Node.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node()
{
    // Without an earlier Destroy the callbacks run here, while the whole subtree still exists;
    // afterwards the flag keeps them from running again.
    if (!destroyPending_)
        DestroyComponentsRecursive();
    // Children first, then components, each in reverse order of creation.
    while (!children_.empty())
        children_.pop_back();
    while (!components_.empty())
        components_.pop_back();
    // Holders share ownership of the flag, so they can still read it after the node is gone.
    if (alive_)
        *alive_ = false;
}

std::shared_ptr<const bool> Node::AliveToken()
{
    // Made on first request, so a node that nobody watches allocates nothing.
    if (!alive_)
        alive_ = std::make_shared<bool>(true);
    return alive_;
}

Node* Node::CreateChild(std::string name)
{
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node* Node::AddChild(std::unique_ptr<Node> child)
{
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // Parent, list and scene are set before any activation, so that an Awake finds the node in its
    // final place. Under a detached parent nothing wakes until the tree joins a scene.
    if (scene_ != raw->scene_)
        raw->SetSceneRecursive(scene_);
    if (scene_ && raw->ActiveInHierarchy())
        raw->ActivateRecursive();
    return raw;
}

std::vector<std::unique_ptr<Node>>& Node::SiblingList()
{
    if (parent_)
        return parent_->children_;
    // A node without a parent must have a scene here; callers test for that first.
    return scene_->roots_;
}

std::unique_ptr<Node> Node::TakeFromParent()
{
    if (!parent_ && !scene_)
        return nullptr;
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end())
        return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    // scene_ is left as it was, because Detach and SetParent still need the old scene to
    // unregister components or compare.
    parent_ = nullptr;
    return self;
}

std::unique_ptr<Node> Node::Detach()
{
    // Done before the removal, so OnDisable still sees the old parent and scene.
    if (scene_ && ActiveInHierarchy())
        DeactivateRecursive();
    std::unique_ptr<Node> self = TakeFromParent();
    if (self)
        SetSceneRecursive(nullptr);
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    if (parent == parent_ && (parent || scene_))
        return;
    // Must be read before the node leaves its old parent, on which it depends.
    Mat4 world = LocalToWorld();
    Scene* scene = parent ? parent->scene_ : scene_;
    bool wasActive = scene_ && ActiveInHierarchy();
    std::unique_ptr<Node> self = TakeFromParent();
    // A detached root is in no list, so it cannot be moved this way; AddChild takes it with its
    // ownership.
    if (!self)
        return;
    TouchStructure();
    if (parent)
    {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    }
    else if (scene)
    {
        scene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays)
    {
        // Only the position is kept; rotation and scale stay local. A node at world (5, 0, 0)
        // moved under an unrotated, unscaled parent at (2, 0, 0) gets local (3, 0, 0).
        Mat4 parentInverse = parent ? parent->LocalToWorld().Inverse() : Mat4::Identity();
        localPosition_ = parentInverse.MultiplyPoint(world.MultiplyPoint({0, 0, 0}));
    }
    if (scene != scene_)
    {
        if (wasActive)
            DeactivateRecursive();
        SetSceneRecursive(scene);
        return;
    }
    // Within one scene, callbacks run only if the move changed the effective activity, for example
    // from an active parent to an inactive one.
    bool isActive = scene_ && ActiveInHierarchy();
    if (wasActive && !isActive)
        DeactivateRecursive();
    else if (!wasActive && isActive)
        ActivateRecursive();
}

int Node::SiblingIndex() const
{
    if (!parent_ && !scene_)
        return 0;
    const auto& list = const_cast<Node*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index)
{
    if (!parent_ && !scene_)
        return;
    auto& list = SiblingList();
    int from = SiblingIndex();
    // The index is the final position, after removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D. Values too large or negative go to the ends, which SetAsLastSibling uses.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to)
        return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling()
{
    SetSiblingIndex(1 << 30);
}

void Node::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

Node* Node::Find(std::string_view path) const
{
    // An empty path returns this node. "a/b" takes the first live child named a, then looks for b
    // in it; there is no return to a second a if the first lacks b.
    const Node* current = this;
    while (!path.empty() && current)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part && !child->destroyPending_)
            {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(std::string_view name)
{
    if (name_ == name)
        return this;
    for (const auto& child : children_)
        if (Node* found = child->FindDeep(name))
            return found;
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const
{
    // Starts at the node itself, so a node counts as a child of itself.
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor)
            return true;
    return false;
}

bool Node::ActiveInHierarchy() const
{
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_)
            return false;
    return true;
}

void Node::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    // The flag is stored either way; ActivateRecursive reads it when the parent wakes or the tree
    // joins a scene.
    if (!scene_ || !parentActive)
        return;
    if (active)
        ActivateRecursive();
    else
        DeactivateRecursive();
}

Mat4 Node::LocalToWorld() const
{
    Mat4 m = LocalMatrix();
    // Each ancestor is multiplied on the left, so the innermost transform acts first.
    for (const Node* n = parent_; n; n = n->parent_)
        m = n->LocalMatrix() * m;
    return m;
}

Vec3 Node::Position() const
{
    Vec3 p = localPosition_;
    // Carrying one point up the chain gives the translation of LocalToWorld without multiplying
    // full matrices.
    for (const Node* n = parent_; n; n = n->parent_)
        p = n->LocalMatrix().MultiplyPoint(p);
    return p;
}

void Node::SetPosition(Vec3 world)
{
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 Node::LossyScale() const
{
    Vec3 s = localScale_;
    // A product of local scales that ignores rotation: 2 under 3 gives 6.
    for (const Node* n = parent_; n; n = n->parent_)
        s = Vec3::Scale(s, n->localScale_);
    return s;
}

Vec3 Node::EulerAngles() const
{
    Vec3 e = localEuler_;
    // A plain sum, not wrapped at 360; it matches the true rotation when the chain turns about one
    // axis, as 30 + 45 = 75.
    for (const Node* n = parent_; n; n = n->parent_)
        e += n->localEuler_;
    return e;
}

Component* Node::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (scene_)
    {
        scene_->Register(raw);
        if (ActiveInHierarchy())
        {
            // Marked before the call, so that activity changes made inside Awake cannot start
            // Awake again. In an inactive node this step waits for ActivateRecursive.
            raw->awoken_ = true;
            raw->Awake();
            if (raw->enabled_ && !raw->destroyed_)
            {
                raw->enabledCalled_ = true;
                raw->OnEnable();
            }
        }
    }
    return raw;
}

void Node::SetSceneRecursive(Scene* scene)
{
    // Changes registration only; running callbacks is left to the callers. The old scene must let
    // go before scene_ is overwritten.
    if (scene_ && scene_ != scene)
        for (const auto& c : components_)
            scene_->Unregister(c.get());
    scene_ = scene;
    if (scene)
        for (const auto& c : components_)
            scene->Register(c.get());
    for (const auto& child : children_)
        child->SetSceneRecursive(scene);
}

void Node::ActivateRecursive()
{
    // Indices, not iterators: an Awake may add components or children.
    for (size_t i = 0; i < components_.size(); ++i)
    {
        Component* c = components_[i].get();
        if (c->destroyed_)
            continue;
        if (!c->awoken_)
        {
            c->awoken_ = true;
            c->Awake();
        }
        // Tested after Awake, which may have disabled, enabled or destroyed the component.
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_)
        {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
    // An inactive child keeps its whole subtree asleep, whatever the flags below it.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_)
            children_[i]->ActivateRecursive();
}

void Node::DeactivateRecursive()
{
    for (size_t i = 0; i < components_.size(); ++i)
    {
        Component* c = components_[i].get();
        if (c->enabledCalled_)
        {
            // awoken_ stays set, so a later activation calls OnEnable without a second Awake.
            // Clearing this flag first keeps a SetEnabled(false) inside OnDisable from calling it
            // again.
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_)
            children_[i]->DeactivateRecursive();
}

void Node::DestroyComponentsRecursive()
{
    // Set before the callbacks, so a Destroy of the same node from one of them returns at once.
    destroyPending_ = true;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->DestroyComponentsRecursive();
    // Counts down without passing below zero: three components are visited as 2, 1, 0, and an
    // empty list not at all.
    for (size_t i = components_.size(); i-- > 0;)
    {
        Component* c = components_[i].get();
        if (c->destroyed_)
            continue;
        c->destroyed_ = true;
        if (c->enabledCalled_)
        {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // A component that never woke gets no OnDestroy.
        if (c->awoken_)
            c->OnDestroy();
        if (scene_)
            scene_->Unregister(c);
    }
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!node_ || !node_->GetScene() || destroyed_ || !node_->ActiveInHierarchy())
        return;
    if (enabled && !enabledCalled_)
    {
        // Still asleep if, for example, an earlier component's Awake enables this one before
        // ActivateRecursive reaches it.
        if (!awoken_)
        {
            awoken_ = true;
            Awake();
        }
        enabledCalled_ = true;
        OnEnable();
    }
    else if (!enabled && enabledCalled_)
    {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    // True from just before OnEnable until just before OnDisable, so it is not merely the enabled_
    // flag.
    return enabledCalled_;
}

namespace
{
std::unique_ptr<Node> CopyTree(const Node& original, CloneMap& map, std::vector<Component*>& copies)
{
    // The copy has no scene, so setting flags and attaching components below triggers no
    // callbacks.
    auto copy = std::make_unique<Node>(original.Name());
    map.Add(&original, copy.get());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalEulerAngles(original.LocalEulerAngles());
    copy->SetLocalScale(original.LocalScale());
    copy->dontDestroyOnLoad = original.dontDestroyOnLoad;
    if (!original.ActiveSelf())
        copy->SetActive(false);
    for (const auto& c : original.Components())
    {
        if (c->IsDestroyed())
            continue;
        std::unique_ptr<Component> cc = c->Clone();
        map.Add(c.get(), cc.get());
        copies.push_back(cc.get());
        copy->AttachComponent(std::move(cc));
    }
    for (const auto& child : original.Children())
        if (!child->IsDestroyed())
            copy->AddChild(CopyTree(*child, map, copies));
    return copy;
}
} // namespace

std::unique_ptr<Node> CloneTree(const Node& original)
{
    CloneMap map;
    std::vector<Component*> copies;
    auto copy = CopyTree(original, map, copies);
    // Waits until the whole tree is copied, since a component may refer to a node or component
    // that is copied after it.
    for (Component* c : copies)
        c->RemapReferences(map);
    return copy;
}

Node* Instantiate(const Node& original, Node* parent)
{
    // Copy detached, re-point, then attach: Awake sees a finished tree.
    auto copy = CloneTree(original);
    if (parent)
        return parent->AddChild(std::move(copy));
    Scene* scene = original.GetScene();
    // With neither parent nor scene there is nowhere to put the copy; it is freed on return.
    if (!scene)
        return nullptr;
    return scene->AddRoot(std::move(copy));
}

Node* Instantiate(const Node& original, Scene& scene)
{
    return scene.AddRoot(CloneTree(original));
}

void Destroy(Node* node)
{
    if (!node || node->IsDestroyed())
        return;
    if (Scene* scene = node->GetScene())
    {
        // Callbacks run now, while the node stays in the tree until the scene handles its queue.
        node->DestroyComponentsRecursive();
        scene->QueueDestroy(node);
        return;
    }
    DestroyImmediate(node);
}

void Destroy(Component* component)
{
    if (!component || component->IsDestroyed())
        return;
    Node* node = component->GetNode();
    Scene* scene = node ? node->GetScene() : nullptr;
    // Marked first, so that a nested Destroy of this component from its callbacks does nothing.
    component->destroyed_ = true;
    if (component->enabledCalled_)
    {
        component->enabledCalled_ = false;
        component->OnDisable();
    }
    if (component->awoken_)
        component->OnDestroy();
    if (scene)
    {
        scene->Unregister(component);
        scene->QueueDestroy(component);
        return;
    }
    // With no scene to queue it, erasing the owner frees the component at once, and the caller's
    // pointer is dead.
    if (node)
    {
        auto& list = node->components_;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; }),
            list.end());
    }
}

void DestroyImmediate(Node* node)
{
    if (!node)
        return;
    Scene* scene = node->GetScene();
    if (scene)
        scene->ForgetPending(node);
    // After an earlier Destroy the components are already marked, so their callbacks do not
    // repeat.
    node->DestroyComponentsRecursive();
    // A detached root is owned by whoever holds it; only a node inside a tree is freed here.
    std::unique_ptr<Node> owned = node->TakeFromParent();
}
