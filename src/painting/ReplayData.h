#pragma once
// The painted steps of one level: per layer key, the cell keys of its tiles in the order they
// were first painted. A cell is listed at most once per layer.
#include "player/RecordMap.h"

#include <string>
#include <vector>

class ReplayData
{
public:
    using StepList = std::vector<std::string>;

    RecordMap<StepList> m_PaintedSteps;

    // A second step for the same cell of a layer is logged and ignored; false then.
    bool AddStep(const std::string& Tile_Key, const std::string& iso_str);
    // None when the layer has no list.
    const StepList* GetPaintedSteps(const std::string& key) const;
    void ClearStep() { m_PaintedSteps.Clear(); }
};
