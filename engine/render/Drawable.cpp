/*
 * Keeps the list of enabled drawables, numbers creations, and supplies the matrices and sort keys
 * that place a drawable in the world. A drawable finds its group by walking up its parents and
 * remembers it until the node structure's version changes. The context remembers the last node and
 * parent by pointer alone, so it serves only while the nodes stand still.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Node.h"
#include "engine/render/SortingGroup.h"

#include <algorithm>

namespace
{
std::uint64_t g_nextCreation = 1;

std::vector<DrawableComponent*>& EnabledList()
{
    static std::vector<DrawableComponent*> list;
    return list;
}
} // namespace

const Mat4& DrawContext::WorldMatrix(const Node* node)
{
    if (node == lastNode_)
        return lastWorld_;
    lastNode_ = node;
    const Node* parent = node->Parent();
    if (!parent)
    {
        lastWorld_ = node->LocalMatrix();
        return lastWorld_;
    }
    if (parent != lastParent_)
    {
        lastParent_ = parent;
        lastParentWorld_ = parent->LocalToWorld();
    }
    lastWorld_ = lastParentWorld_ * node->LocalMatrix();
    return lastWorld_;
}

float DrawContext::WorldY(const Node* node) const
{
    // Row 3, column 1 of a world matrix holds the node's y.
    if (node == lastNode_)
        return lastWorld_.m[3][1];
    if (node == lastParent_)
        return lastParentWorld_.m[3][1];
    return node->Position().y;
}

std::uint64_t DrawableComponent::NextCreationOrder()
{
    return g_nextCreation++;
}

DrawableComponent::DrawableComponent() : creationOrder_(g_nextCreation++) {}

DrawableComponent::DrawableComponent(const DrawableComponent& other)
    : Component(other), sortingOrder(other.sortingOrder), layer(other.layer), creationOrder_(g_nextCreation++)
{
}

const SortingGroup* DrawableComponent::Group() const
{
    if (groupVersion_ == Node::StructureVersion())
        return group_;
    group_ = nullptr;
    // The walk starts at the drawable's own node and passes over groups that are not live.
    for (const Node* n = GetNode(); n && !group_; n = n->Parent())
        if (const auto* group = n->GetComponent<SortingGroup>(); group && group->IsLive())
            group_ = group;
    groupVersion_ = Node::StructureVersion();
    return group_;
}

WorldSortKey DrawableComponent::SortKey(float worldY, float groupWorldY) const
{
    const SortingGroup* group = Group();
    if (!group)
        return {sortingOrder, -worldY, creationOrder_, 0, 0, 0};
    // Members of a group share the first three fields, and creation numbers come from one counter,
    // so no outside drawable can sort between them.
    return {group->sortingOrder, -groupWorldY, group->CreationOrder(), sortingOrder, -worldY, creationOrder_};
}

WorldSortKey DrawableComponent::SortKeyNow() const
{
    const SortingGroup* group = Group();
    const float y = GetNode()->Position().y;
    return SortKey(y, group ? group->GetNode()->Position().y : y);
}

const std::vector<DrawableComponent*>& DrawableComponent::AllEnabled()
{
    return EnabledList();
}

void DrawableComponent::OnEnable()
{
    EnabledList().push_back(this);
}

void DrawableComponent::OnDisable()
{
    auto& list = EnabledList();
    // Usually the most recent; search from the back.
    auto it = std::find(list.rbegin(), list.rend(), this);
    // A reverse iterator's base is one past its element: for B in A, B, C it is C, so one further
    // step gives B itself. Erasing keeps the others in order.
    if (it != list.rend())
        list.erase(std::next(it).base());
}
