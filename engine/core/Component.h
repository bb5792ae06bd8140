#pragma once
// A behaviour or a piece of data attached to a node. Hooks run only while the node is part of
// a scene; templates outside any scene stay inert until they are instantiated.
#include <memory>
#include <string>

class Node;
class CloneMap;

class Component
{
public:
    Component() = default;
    // Copies carry the data, never the attachment or the life-cycle state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node* GetNode() const { return node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Deep copy for Instantiate; ComponentOf<T> provides it through the copy constructor.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on the copy after the whole tree was copied.
    virtual void RemapReferences(const CloneMap& map) {}
    // Whether the scene should call Update / LateUpdate at all; keeps idle components cheap.
    virtual bool WantsUpdate() const { return true; }
    virtual bool WantsLateUpdate() const { return false; }

private:
    friend class Node;
    friend class Scene;
    friend void Destroy(Component*);

    Node* node_ = nullptr;
    static constexpr size_t kNotRegistered = static_cast<size_t>(-1);
    size_t sceneSlot_ = kNotRegistered;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
};

// Base for concrete components: supplies Clone through the derived copy constructor.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base
{
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
