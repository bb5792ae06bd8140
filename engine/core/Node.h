#pragma once
// A named node of the scene tree: parent, ordered children it owns, an active flag, a local
// transform and the components it owns.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scene;

class Node
{
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* GetScene() const { return scene_; }
    Node* Parent() const { return parent_; }
    bool IsDestroyed() const { return destroyPending_; }
    // A flag that turns false when this node's memory goes; weak links to the node share it.
    std::shared_ptr<const bool> AliveToken();
    // Marks a node that outlives the level it was made in; the flag is only carried.
    bool dontDestroyOnLoad = false;

    // Children, in order. A new child is appended.
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node* CreateChild(std::string name);
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node under `parent` (nullptr: to the scene root). Keeps the world position
    // when asked; otherwise keeps the local values.
    void SetParent(Node* parent, bool worldPositionStays = false);
    // Grows whenever a node changes parent, or something that looks up the parent chain asks for
    // it with TouchStructure: caches of such look-ups hold while it stays the same.
    static std::uint64_t StructureVersion() { return structureVersion_; }
    static void TouchStructure() { ++structureVersion_; }
    // Takes this node out of its parent and out of the scene, handing over ownership; its
    // components are disabled and no longer run.
    std::unique_ptr<Node> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a "/"-separated path of child names.
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this node included) by name.
    Node* FindDeep(std::string_view name);
    bool IsChildOf(const Node* ancestor) const;

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Local transform.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localEuler_, localScale_); }

    // World transform.
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy() && scene_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (T* t = child->GetComponentInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeSelf_)
            return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        for (const auto& child : children_)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>())
                return t;
        return nullptr;
    }

private:
    static inline std::uint64_t structureVersion_ = 1;
    friend class Scene;
    friend void Destroy(Node*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(Node*);

    std::unique_ptr<Node> TakeFromParent();
    void SetSceneRecursive(Scene* scene);
    void ActivateRecursive();
    void DeactivateRecursive();
    void DestroyComponentsRecursive();
    std::vector<std::unique_ptr<Node>>& SiblingList();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    std::shared_ptr<bool> alive_;
};

// Deep copy of a node tree with its components; references inside the copy are re-pointed to
// the copy. The copy is placed under `parent`, or at the scene root of `scene`.
Node* Instantiate(const Node& original, Node* parent);
Node* Instantiate(const Node& original, Scene& scene);
// A detached deep copy, owned by the caller.
std::unique_ptr<Node> CloneTree(const Node& original);

// Destroys at the end of the frame (deferred) or at once.
void Destroy(Node* node);
void Destroy(Component* component);
void DestroyImmediate(Node* node);
