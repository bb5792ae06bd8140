/*
 * Makes a group known to the drawables below it: each change of its live state touches the node
 * structure, which outdates their remembered groups.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/Node.h"
#include "engine/render/Drawable.h"

SortingGroup::SortingGroup() : creationOrder_(DrawableComponent::NextCreationOrder()) {}

// A copy starts not live, whatever the source was.
SortingGroup::SortingGroup(const SortingGroup& other)
    : ComponentOf(other), sortingOrder(other.sortingOrder),
      creationOrder_(DrawableComponent::NextCreationOrder())
{
}

void SortingGroup::OnEnable()
{
    live_ = true;
    // Drawables below look their group up again.
    Node::TouchStructure();
}

void SortingGroup::OnDisable()
{
    live_ = false;
    Node::TouchStructure();
}
