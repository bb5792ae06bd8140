#pragma once
// The scene: owns the root nodes, runs component hooks in creation order and destroys nodes
// at the end of the frame so that no list changes while it is walked.
#include "engine/core/Node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scene
{
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* CreateNode(std::string name);
    Node* AddRoot(std::unique_ptr<Node> node);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    // A root by name, or a path below it ("Root/Child/Leaf").
    Node* Find(std::string_view path) const;

    template <typename T>
    T* FindObjectOfType() const
    {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(true))
                return t;
        return nullptr;
    }

    void RunUpdate();
    void RunLateUpdate();
    // Deletes what was destroyed during the frame.
    void FlushDestroyed();
    // Destroys every root at once, for a caller that must see the scene gone before what it
    // points into (a store, records) is freed.
    void DestroyAllRoots();
    size_t ComponentCount() const { return live_; }

private:
    friend class Node;
    friend void Destroy(Node*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(Node*);

    void Register(Component* component);
    void Unregister(Component* component);
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    // Drops pending entries inside `node`'s subtree, which is about to be freed.
    void ForgetPending(Node* node);

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;
    std::vector<Node*> pendingNodes_;
    std::vector<Component*> pendingComponents_;
    size_t live_ = 0;
    bool hasHoles_ = false;
};
