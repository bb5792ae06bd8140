#pragma once
// A path of points marked in a scene by an author.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

class PathMark : public ComponentOf<PathMark>
{
public:
    Color pathColor{0, 1, 1, 1};
    bool isLocal = true;
    std::vector<Vec3> nodesList;

    std::vector<Vec3> GetPath() const { return nodesList; }
    bool WantsUpdate() const override { return false; }
};
