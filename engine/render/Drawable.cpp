#include "engine/render/Drawable.h"

#include "engine/core/Node.h"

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

DrawableComponent::DrawableComponent() : creationOrder_(g_nextCreation++) {}

DrawableComponent::DrawableComponent(const DrawableComponent& other)
    : Component(other), sortingOrder(other.sortingOrder), layer(other.layer), creationOrder_(g_nextCreation++)
{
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
    if (it != list.rend())
        list.erase(std::next(it).base());
}
