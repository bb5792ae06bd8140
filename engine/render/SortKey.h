#pragma once
// Where a world quad falls in the back-to-front order: first the unit it belongs to (a sorting
// group, or the drawable itself), by sorting order, then world y (higher first), then creation;
// then, inside a group, the drawable's own sorting order, world y and creation.
#include <cstdint>
#include <tuple>

struct WorldSortKey
{
    int order = 0;
    float negY = 0;
    std::uint64_t creation = 0;
    int innerOrder = 0;
    float innerNegY = 0;
    std::uint64_t innerCreation = 0;

    friend bool operator<(const WorldSortKey& a, const WorldSortKey& b)
    {
        return std::tie(a.order, a.negY, a.creation, a.innerOrder, a.innerNegY, a.innerCreation) <
               std::tie(b.order, b.negY, b.creation, b.innerOrder, b.innerNegY, b.innerCreation);
    }
    friend bool operator==(const WorldSortKey&, const WorldSortKey&) = default;
};
