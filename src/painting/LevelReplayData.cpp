#include "painting/LevelReplayData.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace
{
const char* const kLevels = "m_allLevelPaintedSteps";
const char* const kSteps = "m_PaintedSteps";

[[noreturn]] void Fail(const std::string& what)
{
    throw std::invalid_argument(what);
}

ReplayData ReadLevel(const std::string& lvName, const Json& level)
{
    if (!level.is_object())
        Fail("the entry of level " + lvName + " is not an object");
    ReplayData data;
    auto steps = level.find(kSteps);
    if (steps == level.end() || steps->is_null())
        return data;
    if (!steps->is_object())
        Fail("\"" + std::string(kSteps) + "\" of level " + lvName + " is not an object");
    for (const auto& [layer, cells] : steps->items())
    {
        // A layer without a list is the same as an absent one.
        if (cells.is_null())
            continue;
        if (!cells.is_array())
            Fail("layer " + layer + " of level " + lvName + " is not an array");
        ReplayData::StepList list;
        for (const Json& cell : cells)
        {
            if (!cell.is_string())
                Fail("layer " + layer + " of level " + lvName + " holds a step that is not a text");
            list.push_back(cell.get<std::string>());
        }
        data.m_PaintedSteps.Set(layer, std::move(list));
    }
    return data;
}
} // namespace

ReplayData& LevelReplayData::GetLevelPaintedStep(const std::string& lvName)
{
    std::optional<ReplayData>* entry = m_allLevelPaintedSteps.Find(lvName);
    if (!entry)
        return m_allLevelPaintedSteps[lvName].emplace();
    if (!entry->has_value())
    {
        // A null entry is replaced, so that the steps painted from now on are kept.
        Log::Error("ReplayData获取失败,这里重新生成一个");
        entry->emplace();
    }
    return **entry;
}

bool LevelReplayData::AddStep(const std::string& lvName, const std::string& Tile_Key,
                              const std::string& iso_str)
{
    return GetLevelPaintedStep(lvName).AddStep(Tile_Key, iso_str);
}

void LevelReplayData::ClearLvStep(const std::string& lvName)
{
    if (std::optional<ReplayData>* entry = m_allLevelPaintedSteps.Find(lvName); entry && entry->has_value())
        (*entry)->ClearStep();
}

std::string LevelReplayData::ToJson() const
{
    Json levels = Json::object();
    for (const auto& [lvName, data] : m_allLevelPaintedSteps)
    {
        if (!data)
        {
            levels[lvName] = nullptr;
            continue;
        }
        Json steps = Json::object();
        for (const auto& [layer, cells] : data->m_PaintedSteps)
            steps[layer] = cells;
        levels[lvName] = Json{{kSteps, std::move(steps)}};
    }
    Json root = Json::object();
    root[kLevels] = std::move(levels);
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

LevelReplayData LevelReplayData::FromJson(std::string_view text)
{
    LevelReplayData result;
    if (text.empty())
        return result;
    Json root;
    try
    {
        root = Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        Fail(std::string("not JSON: ") + e.what());
    }
    if (root.is_null())
        return result;
    if (!root.is_object())
        Fail("the text is not a JSON object");
    auto levels = root.find(kLevels);
    if (levels == root.end() || levels->is_null())
        return result;
    if (!levels->is_object())
        Fail("\"" + std::string(kLevels) + "\" is not an object");
    for (const auto& [lvName, level] : levels->items())
    {
        if (level.is_null())
            result.m_allLevelPaintedSteps.Set(lvName, std::nullopt);
        else
            result.m_allLevelPaintedSteps.Set(lvName, ReadLevel(lvName, level));
    }
    return result;
}
