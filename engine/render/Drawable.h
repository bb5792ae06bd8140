#pragma once
// Base of every component that puts quads into the world part of the draw list (sprites,
// particles). Enabled drawables in active nodes are kept in one list, so building a frame never
// walks the whole scene.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SortKey.h"

#include <cstdint>
#include <vector>

class Camera;
class DrawList;
class Node;
class SortingGroup;
struct ScreenMapping;

// What a drawable needs to add its quads: the list, the camera's mapping and world matrices.
// Drawables are mostly enabled sibling after sibling, so the last parent's matrix is kept.
class DrawContext
{
public:
    DrawContext(DrawList& list, const ScreenMapping& mapping) : list_(list), mapping_(mapping) {}
    DrawList& List() { return list_; }
    const ScreenMapping& Mapping() const { return mapping_; }
    // Valid until the next call.
    const Mat4& WorldMatrix(const Node* node);
    // The world y of a node, from the matrices kept when it is the last node or its parent.
    float WorldY(const Node* node) const;

private:
    DrawList& list_;
    const ScreenMapping& mapping_;
    const Node* lastParent_ = nullptr;
    Mat4 lastParentWorld_;
    const Node* lastNode_ = nullptr;
    Mat4 lastWorld_;
};

class DrawableComponent : public Component
{
public:
    DrawableComponent();
    DrawableComponent(const DrawableComponent& other);

    // The layer the user interface draws itself; the main camera leaves it out by default.
    static constexpr int kUILayer = 5;

    int sortingOrder = 0;
    // One of 32 layers; a camera draws the layers of its culling mask.
    int layer = 0;

    // Creation order, the last tie-break of sorting; a copy is a new creation.
    std::uint64_t CreationOrder() const { return creationOrder_; }
    // The next number of the creation order that drawables and sorting groups share.
    static std::uint64_t NextCreationOrder();

    // The sorting group this drawable belongs to, or none.
    const SortingGroup* Group() const;
    // Its place in the world order, given its own world y and that of its group's node.
    WorldSortKey SortKey(float worldY, float groupWorldY) const;
    // The same from where the nodes are now: what is drawn over what, without building a frame.
    WorldSortKey SortKeyNow() const;
    virtual void AppendDraws(DrawContext& context) const = 0;

    // Enabled drawables in the order they were enabled.
    static const std::vector<DrawableComponent*>& AllEnabled();

    // Keep the enabled list; subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t creationOrder_;
    // The group found at `groupVersion_` of the node structure.
    mutable const SortingGroup* group_ = nullptr;
    mutable std::uint64_t groupVersion_ = 0;
};
