#pragma once
// Private to the level codec: reading a pack's JSON view, shared by today's form and the old
// JSON levels. Members are read by name, unknown members are ignored, maps keep file order, and
// a member that does not fit throws std::invalid_argument naming where it stands.
//
// The two forms differ only in how a member is read; a Fields policy supplies that:
//   static std::optional<std::string> Text(const ordered_json& object, const char* key, const std::string&
//   path); static std::int32_t Int(const ordered_json& object, const char* key, const std::string& path);
//   static float Float(const ordered_json& object, const char* key, float fallback, const std::string& path);
#include "level/codec/ISOSceneFile.h"
#include "level/codec/OrderedMap.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace PackJson
{
using nlohmann::ordered_json;

[[noreturn]] inline void Fail(const std::string& path, const std::string& what)
{
    throw std::invalid_argument(fmt::format("{0}: {1}", path, what));
}

inline std::string Child(const std::string& path, std::string_view key)
{
    return fmt::format("{0}[\"{1}\"]", path, key);
}

// None when the object has no such member; a null member is returned as it is.
inline const ordered_json* Member(const ordered_json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The same, but a null member counts as absent too.
inline const ordered_json* PresentMember(const ordered_json& object, const char* key)
{
    const ordered_json* value = Member(object, key);
    return value && !value->is_null() ? value : nullptr;
}

inline void RequireObject(const ordered_json& value, const std::string& path)
{
    if (!value.is_object())
        Fail(path, "expected an object");
}

// Absent and null are none.
inline std::optional<std::string> TextFromJson(const ordered_json* value, const std::string& path)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        Fail(path, "expected text or null");
    return value->get<std::string>();
}

// Absent is 0; null is no integer.
inline std::int32_t IntFromJson(const ordered_json* value, const std::string& path)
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

// The Text and Int of a Fields policy, with the member lookup of the form; the form adds Float.
template <const ordered_json* (*Find)(const ordered_json&, const char*)>
struct MemberFields
{
    static std::optional<std::string> Text(const ordered_json& object, const char* key,
                                           const std::string& path)
    {
        return TextFromJson(Find(object, key), Child(path, key));
    }

    static std::int32_t Int(const ordered_json& object, const char* key, const std::string& path)
    {
        return IntFromJson(Find(object, key), Child(path, key));
    }
};

// A map member in file order; a key given twice keeps its first value, as the first read wins.
// Absent and null are none.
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

// A record member: null is an absent record, anything else must be an object; read fills in
// the fields of a record that starts at its defaults.
template <typename Record, typename Read>
std::unique_ptr<Record> RecordFromJson(const ordered_json& value, const std::string& path, Read read)
{
    if (value.is_null())
        return nullptr;
    RequireObject(value, path);
    auto record = std::make_unique<Record>();
    read(*record);
    return record;
}

template <typename Fields>
std::unique_ptr<ISOSceneFile> PartFromJson(const ordered_json& value, const std::string& path)
{
    return RecordFromJson<ISOSceneFile>(value, path,
                                        [&](ISOSceneFile& part)
                                        {
                                            part.name = Fields::Text(value, "name", path);
                                            part.x = Fields::Float(value, "x", part.x, path);
                                            part.y = Fields::Float(value, "y", part.y, path);
                                            part.linkTile = Fields::Text(value, "linkTile", path);
                                            part.s = Fields::Float(value, "s", part.s, path);
                                            part.o = Fields::Int(value, "o", path);
                                        });
}

template <typename Fields>
std::optional<std::vector<std::unique_ptr<ISOSceneFile>>> PartsFromJson(const ordered_json& value,
                                                                        const std::string& path)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array())
        Fail(path, "expected an array or null");
    std::optional<std::vector<std::unique_ptr<ISOSceneFile>>> parts(std::in_place);
    parts->reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        parts->push_back(PartFromJson<Fields>(value[i], fmt::format("{0}[{1}]", path, i)));
    return parts;
}

// A level of either form: Level is its model class, tileFromJson reads one tile of the form.
template <typename Level, typename Fields, typename TileFromJson>
std::unique_ptr<Level> LevelFromJson(const ordered_json& value, const std::string& path,
                                     TileFromJson tileFromJson)
{
    using TileDict = typename Level::TileDict;
    using ScenePartList = typename Level::ScenePartList;
    if (value.is_null())
        return nullptr;
    RequireObject(value, path);
    auto level = std::make_unique<Level>();
    level->mapData = MapFromJson<std::optional<TileDict>>(
        Member(value, "mapData"), Child(path, "mapData"),
        [&](const ordered_json& tiles, const std::string& at)
        { return MapFromJson<std::unique_ptr<typename Level::Tile>>(&tiles, at, tileFromJson); });
    level->allScenePartDict = MapFromJson<std::optional<ScenePartList>>(
        Member(value, "allScenePartDict"), Child(path, "allScenePartDict"), PartsFromJson<Fields>);
    return level;
}
} // namespace PackJson
