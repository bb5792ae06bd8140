/*
 * Owns the root nodes and keeps a flat list of raw pointers to the components that receive frame
 * hooks. Each registered component stores its own index in that list, which both run methods walk
 * by position. Destroy requests made through the queue wait until FlushDestroyed, which frees
 * components first, then nodes, and finally may close gaps in the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

Scene::~Scene()
{
    // All roots are torn down before the first is freed, so nodes of a later root still exist
    // meanwhile.
    for (const auto& root : roots_)
        root->DestroyComponentsRecursive();
    pendingNodes_.clear();
    pendingComponents_.clear();
    while (!roots_.empty())
        roots_.pop_back();
}

Node* Scene::CreateNode(std::string name)
{
    return AddRoot(std::make_unique<Node>(std::move(name)));
}

Node* Scene::AddRoot(std::unique_ptr<Node> node)
{
    Node* raw = node.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(node));
    // The node is already in the list and knows its scene when activation runs.
    raw->SetSceneRecursive(this);
    if (raw->activeSelf_)
        raw->ActivateRecursive();
    return raw;
}

Node* Scene::Find(std::string_view path) const
{
    // "Root/Child/Leaf" splits into "Root" and "Child/Leaf"; without a slash the whole path is the
    // root's name.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_)
        if (root->Name() == first && !root->IsDestroyed())
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

void Scene::Register(Component* component)
{
    if (component->sceneSlot_ != Component::kNotRegistered || component->destroyed_)
        return;
    component->sceneSlot_ = components_.size();
    components_.push_back(component);
    ++live_;
}

void Scene::Unregister(Component* component)
{
    if (component->sceneSlot_ == Component::kNotRegistered)
        return;
    // The slot is emptied, not erased, so other components' indices stay right and a walk in
    // progress skips nothing.
    components_[component->sceneSlot_] = nullptr;
    component->sceneSlot_ = Component::kNotRegistered;
    hasHoles_ = true;
    --live_;
}

void Scene::RunUpdate()
{
    // Components added during this walk wait for the next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* c = components_[i];
        if (!c || !c->enabledCalled_)
            continue;
        if (!c->started_)
        {
            // Set before the call, so Start runs only once even if it re-enters the walk.
            c->started_ = true;
            c->Start();
            // Start may unregister or disable its own component. The slot is compared first, so a
            // component that has left it is not dereferenced.
            if (components_[i] != c || !c->enabledCalled_)
                continue;
        }
        if (c->WantsUpdate())
            c->Update();
    }
}

void Scene::RunLateUpdate()
{
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && c->started_ && c->WantsLateUpdate())
            c->LateUpdate();
    }
}

void Scene::QueueDestroy(Node* node)
{
    pendingNodes_.push_back(node);
}

void Scene::QueueDestroy(Component* component)
{
    pendingComponents_.push_back(component);
}

void Scene::ForgetPending(Node* node)
{
    std::erase_if(pendingNodes_, [node](Node* n) { return n->IsChildOf(node); });
    std::erase_if(pendingComponents_, [node](Component* c) { return c->GetNode()->IsChildOf(node); });
}

void Scene::DestroyAllRoots()
{
    // A copy: each destroy takes its root out of the list.
    std::vector<Node*> roots;
    for (const auto& root : roots_)
        roots.push_back(root.get());
    for (Node* root : roots)
        DestroyImmediate(root);
}

void Scene::FlushDestroyed()
{
    // Components first: their nodes may be freed below.
    std::vector<Component*> components;
    // Swapped out, so anything queued while these are freed goes to the member list, not the one
    // being walked.
    components.swap(pendingComponents_);
    for (Component* c : components)
    {
        auto& list = c->GetNode()->components_;
        std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    std::vector<Node*> nodes;
    nodes.swap(pendingNodes_);
    while (!nodes.empty())
    {
        Node* node = nodes.back();
        nodes.pop_back();
        // A pending node inside this one is freed with it.
        std::erase_if(nodes, [node](Node* n) { return n->IsChildOf(node); });
        std::unique_ptr<Node> owned = node->TakeFromParent();
    }
    // With 100 slots, 49 live components trigger compaction and 50 do not. Erasing keeps the order
    // of hooks, but every stored index must then be rewritten.
    if (hasHoles_ && components_.size() > 64 && live_ * 2 < components_.size())
    {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i)
            components_[i]->sceneSlot_ = i;
        hasHoles_ = false;
    }
}
