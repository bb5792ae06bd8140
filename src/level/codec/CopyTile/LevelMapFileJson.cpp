// Reading the old JSON levels: members by name, unknown members ignored, missing ones default.
#include "level/codec/CopyTile/LevelMapFile.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

using nlohmann::ordered_json;

namespace CopyTile
{
namespace
{
[[noreturn]] void Fail(const std::string& path, const std::string& what)
{
    throw std::invalid_argument(fmt::format("{0}: {1}", path, what));
}

std::string Child(const std::string& path, std::string_view key)
{
    return fmt::format("{0}[\"{1}\"]", path, key);
}

const ordered_json* Member(const ordered_json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

void RequireObject(const ordered_json& value, const std::string& path)
{
    if (!value.is_object())
        Fail(path, "expected an object");
}

std::optional<std::string> Text(const ordered_json& object, const char* key, const std::string& path)
{
    const ordered_json* value = Member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        Fail(Child(path, key), "expected text or null");
    return value->get<std::string>();
}

std::int32_t Int(const ordered_json& object, const char* key, const std::string& path)
{
    const ordered_json* value = Member(object, key);
    if (!value)
        return 0;
    if (!value->is_number_integer())
        Fail(Child(path, key), "expected an integer");
    bool fits = value->is_number_unsigned()
                    ? value->get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits)
        Fail(Child(path, key), "integer out of the 32-bit range");
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

float Float(const ordered_json& object, const char* key, float fallback, const std::string& path)
{
    const ordered_json* value = Member(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        Fail(Child(path, key), "expected a number");
    double number = value->get<double>();
    if (number > std::numeric_limits<float>::max() || number < -std::numeric_limits<float>::max())
        Fail(Child(path, key), "number out of the float range");
    return static_cast<float>(number);
}

std::unique_ptr<ISOTileFile> TileFromJson(const ordered_json& value, const std::string& path)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, path);
    auto tile = std::make_unique<ISOTileFile>();
    tile->num = Int(value, "num", path);
    tile->type = Text(value, "type", path);
    tile->pos = Text(value, "pos", path);
    tile->colorName = Text(value, "colorName", path);
    return tile;
}

std::unique_ptr<ISOSceneFile> PartFromJson(const ordered_json& value, const std::string& path)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, path);
    auto part = std::make_unique<ISOSceneFile>();
    part->name = Text(value, "name", path);
    part->x = Float(value, "x", part->x, path);
    part->y = Float(value, "y", part->y, path);
    part->linkTile = Text(value, "linkTile", path);
    part->s = Float(value, "s", part->s, path);
    part->o = Int(value, "o", path);
    return part;
}

// A map member in file order; a key given twice keeps its first value, as the first read wins.
template <typename V, typename FromJson>
std::optional<OrderedMap<V>> MapFromJson(const ordered_json* value, const std::string& path,
                                         FromJson fromJson)
{
    if (!value)
        return std::nullopt;
    RequireObject(*value, path);
    std::optional<OrderedMap<V>> map(std::in_place);
    map->reserve(value->size());
    for (const auto& [key, item] : value->items())
        map->emplace(key, fromJson(item, Child(path, key)));
    return map;
}

std::optional<TileDict> TilesFromJson(const ordered_json& value, const std::string& path)
{
    return MapFromJson<std::unique_ptr<ISOTileFile>>(value.is_null() ? nullptr : &value, path, TileFromJson);
}

std::optional<ScenePartList> PartsFromJson(const ordered_json& value, const std::string& path)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array())
        Fail(path, "expected an array or null");
    std::optional<ScenePartList> parts(std::in_place);
    parts->reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        parts->push_back(PartFromJson(value[i], fmt::format("{0}[{1}]", path, i)));
    return parts;
}

std::unique_ptr<ISOMapFile> LevelFromJson(const ordered_json& value, const std::string& path)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, path);
    auto level = std::make_unique<ISOMapFile>();
    level->mapData =
        MapFromJson<std::optional<TileDict>>(Member(value, "mapData"), Child(path, "mapData"), TilesFromJson);
    level->allScenePartDict = MapFromJson<std::optional<ScenePartList>>(
        Member(value, "allScenePartDict"), Child(path, "allScenePartDict"), PartsFromJson);
    return level;
}
} // namespace

void from_json(const ordered_json& j, LevelMapFile& pack)
{
    RequireObject(j, "pack");
    pack.BigName = Text(j, "BigName", "pack");
    pack.levelData =
        MapFromJson<std::unique_ptr<ISOMapFile>>(Member(j, "levelData"), "levelData", LevelFromJson);
    if (!pack.levelData)
        pack.levelData.emplace();
}
} // namespace CopyTile
