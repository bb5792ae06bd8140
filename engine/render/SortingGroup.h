#pragma once
// Makes every drawable under its node sort as one unit among the world's drawables: the unit
// sorts by the group's sorting order, its node's world y and its creation order, and inside it
// each drawable sorts by its own keys. A picture made of several sprites (a block, the label on
// it) then stays whole in the back-to-front order of the pictures around it. The nearest group
// above a drawable is the one it belongs to.
#include "engine/core/Component.h"

#include <cstdint>

class SortingGroup : public ComponentOf<SortingGroup>
{
public:
    SortingGroup();
    SortingGroup(const SortingGroup& other);

    int sortingOrder = 0;

    std::uint64_t CreationOrder() const { return creationOrder_; }
    // Enabled in an active node: only then does it group anything.
    bool IsLive() const { return live_; }

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    std::uint64_t creationOrder_;
    bool live_ = false;
};
