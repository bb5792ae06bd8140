/*
 * Appends cells to the list of their layer, which is created with the layer's first cell, and
 * refuses a cell already listed there.
 */
#include "painting/ReplayData.h"

#include "engine/core/Log.h"

#include <algorithm>

bool ReplayData::AddStep(const std::string& Tile_Key, const std::string& iso_str)
{
    StepList* list = m_PaintedSteps.Find(Tile_Key);
    if (!list)
    {
        m_PaintedSteps.Set(Tile_Key, StepList{iso_str});
        return true;
    }
    // A linear search, since the list is kept in painting order.
    if (std::find(list->begin(), list->end(), iso_str) != list->end())
    {
        Log::Warning("重复添加了填色记录-->" + iso_str);
        return false;
    }
    list->push_back(iso_str);
    return true;
}

const ReplayData::StepList* ReplayData::GetPaintedSteps(const std::string& key) const
{
    return m_PaintedSteps.Find(key);
}
