// The JSON view of a pack: members by name, tiles tagged by kind, maps in file order.
#include "level/codec/GTileFile.h"
#include "level/codec/LevelMapFile.h"
#include "level/codec/STileFile.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

using nlohmann::ordered_json;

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

ordered_json TextToJson(const std::optional<std::string>& text)
{
    return text ? ordered_json(*text) : ordered_json(nullptr);
}

// The shortest decimal that reads back as the same float; JSON has no NaN or infinity, so
// those are written as text.
ordered_json FloatToJson(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    double shortest = std::strtod(fmt::format("{}", value).c_str(), nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

const ordered_json* Member(const ordered_json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> TextFromJson(const ordered_json* value, const std::string& path)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        Fail(path, "expected text or null");
    return value->get<std::string>();
}

std::int32_t IntFromJson(const ordered_json* value, const std::string& path)
{
    if (!value)
        return 0;
    if (!value->is_number_integer())
        Fail(path, "expected an integer");
    bool fits = value->is_number_unsigned()
                    ? value->get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits)
        Fail(path, "integer out of the 32-bit range");
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

float FloatFromJson(const ordered_json* value, float fallback, const std::string& path)
{
    if (!value)
        return fallback;
    if (value->is_number())
    {
        double number = value->get<double>();
        // Beyond the float range the cast is undefined; round as IEEE-754 does.
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (std::fabs(number) > kLargest)
        {
            bool toInfinity = std::fabs(number) >= kLargest + 0x1p103;
            return static_cast<float>(std::copysign(toInfinity ? INFINITY : kLargest, number));
        }
        return static_cast<float>(number);
    }
    if (value->is_string())
    {
        const auto& text = value->get_ref<const std::string&>();
        if (text == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (text == "-Infinity")
            return -std::numeric_limits<float>::infinity();
    }
    Fail(path, "expected a number");
}

void RequireObject(const ordered_json& value, const std::string& path)
{
    if (!value.is_object())
        Fail(path, "expected an object");
}

ordered_json TileToJson(const ISOTileFile* tile)
{
    if (const auto* ground = dynamic_cast<const GTileFile*>(tile))
        return {{"kind", "G"}, {"num", ground->num}, {"colorName", TextToJson(ground->colorName)}};
    if (const auto* scene = dynamic_cast<const STileFile*>(tile))
        return {{"kind", "S"}, {"num", scene->num}, {"type", TextToJson(scene->type)}};
    return nullptr;
}

std::unique_ptr<ISOTileFile> TileFromJson(const ordered_json& value, const std::string& path)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, path);
    std::optional<std::string> kind = TextFromJson(Member(value, "kind"), Child(path, "kind"));
    std::int32_t num = IntFromJson(Member(value, "num"), Child(path, "num"));
    if (kind == "G")
        return std::make_unique<GTileFile>(
            num, TextFromJson(Member(value, "colorName"), Child(path, "colorName")));
    if (kind == "S")
        return std::make_unique<STileFile>(num, TextFromJson(Member(value, "type"), Child(path, "type")));
    Fail(Child(path, "kind"), "expected \"G\" or \"S\"");
}

ordered_json PartToJson(const ISOSceneFile* part)
{
    if (!part)
        return nullptr;
    return {{"name", TextToJson(part->name)}, {"x", FloatToJson(part->x)},
            {"y", FloatToJson(part->y)},      {"linkTile", TextToJson(part->linkTile)},
            {"s", FloatToJson(part->s)},      {"o", part->o}};
}

std::unique_ptr<ISOSceneFile> PartFromJson(const ordered_json& value, const std::string& path)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, path);
    auto part = std::make_unique<ISOSceneFile>();
    part->name = TextFromJson(Member(value, "name"), Child(path, "name"));
    part->x = FloatFromJson(Member(value, "x"), part->x, Child(path, "x"));
    part->y = FloatFromJson(Member(value, "y"), part->y, Child(path, "y"));
    part->linkTile = TextFromJson(Member(value, "linkTile"), Child(path, "linkTile"));
    part->s = FloatFromJson(Member(value, "s"), part->s, Child(path, "s"));
    part->o = IntFromJson(Member(value, "o"), Child(path, "o"));
    return part;
}

template <typename V, typename ToJson>
ordered_json MapToJson(const std::optional<OrderedMap<V>>& map, ToJson toJson)
{
    if (!map)
        return nullptr;
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : *map)
        object[key] = toJson(value);
    return object;
}

template <typename V, typename FromJson>
std::optional<OrderedMap<V>> MapFromJson(const ordered_json* value, const std::string& path,
                                         FromJson fromJson)
{
    if (!value || value->is_null())
        return std::nullopt;
    RequireObject(*value, path);
    std::optional<OrderedMap<V>> map(std::in_place);
    map->reserve(value->size());
    for (const auto& [key, item] : value->items())
        map->emplace(key, fromJson(item, Child(path, key)));
    return map;
}

ordered_json LevelToJson(const ISOMapFile* level)
{
    if (!level)
        return nullptr;
    ordered_json object;
    object["mapData"] = MapToJson(level->mapData,
                                  [](const std::optional<TileDict>& tiles)
                                  {
                                      return MapToJson(tiles, [](const std::unique_ptr<ISOTileFile>& tile)
                                                       { return TileToJson(tile.get()); });
                                  });
    object["allScenePartDict"] = MapToJson(level->allScenePartDict,
                                           [](const std::optional<ScenePartList>& parts)
                                           {
                                               if (!parts)
                                                   return ordered_json(nullptr);
                                               ordered_json list = ordered_json::array();
                                               for (const auto& part : *parts)
                                                   list.push_back(PartToJson(part.get()));
                                               return list;
                                           });
    return object;
}

std::optional<TileDict> TilesFromJson(const ordered_json& value, const std::string& path)
{
    return MapFromJson<std::unique_ptr<ISOTileFile>>(&value, path, TileFromJson);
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

void to_json(ordered_json& j, const LevelMapFile& pack)
{
    j = ordered_json::object();
    j["BigName"] = TextToJson(pack.BigName);
    j["levelData"] = MapToJson(pack.levelData, [](const std::unique_ptr<ISOMapFile>& level)
                               { return LevelToJson(level.get()); });
}

void from_json(const ordered_json& j, LevelMapFile& pack)
{
    RequireObject(j, "pack");
    pack.BigName = TextFromJson(Member(j, "BigName"), "BigName");
    const ordered_json* levels = Member(j, "levelData");
    if (levels)
        pack.levelData = MapFromJson<std::unique_ptr<ISOMapFile>>(levels, "levelData", LevelFromJson);
    else
        pack.levelData.emplace();
}
