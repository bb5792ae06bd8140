// The JSON view of a pack: members by name, tiles tagged by kind, maps in file order.
#include "level/codec/GTileFile.h"
#include "level/codec/LevelMapFile.h"
#include "level/codec/PackJsonReader.h"
#include "level/codec/STileFile.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

using namespace PackJson;

namespace
{
// An absent text becomes null and an empty one stays "", so the two remain distinct in the JSON.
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
    // Widening 0.1f directly would print as 0.10000000149011612; going through its shortest text
    // gives the double 0.1 instead. The cast on the next line checks that the short form still
    // yields the same float, and the exact widening is used if it does not.
    double shortest = std::strtod(fmt::format("{}", value).c_str(), nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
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
            // 0x1p103 is half the gap between the largest float and 2^128, so this is the point
            // from which rounding goes up to infinity. 3.4028235e38 lies just above the largest
            // float and comes back as that float, while 3.5e38 becomes infinity; copysign keeps
            // the sign for negative input.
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
    // Reached by other JSON kinds and by other texts: the match is exact, so "nan" or "1.5" in
    // quotes is refused.
    Fail(path, "expected a number");
}

// Adds a float reader to the shared member readers, so that LevelFromJson can be given one type
// for its field access. The path passed on names the member itself, which lets an error point at
// the exact field.
struct Fields : MemberFields<Member>
{
    static float Float(const ordered_json& object, const char* key, float fallback, const std::string& path)
    {
        return FloatFromJson(Member(object, key), fallback, Child(path, key));
    }
};

// The kind written here is what TileFromJson uses to choose the class. A null tile fails both
// casts, since dynamic_cast of null gives null, and so ends up as JSON null.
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
    std::optional<std::string> kind = Fields::Text(value, "kind", path);
    std::int32_t num = Fields::Int(value, "num", path);
    // An empty optional equals neither letter, so a tile whose kind is absent ends in the same
    // failure as one with an unknown kind.
    if (kind == "G")
        return std::make_unique<GTileFile>(num, Fields::Text(value, "colorName", path));
    if (kind == "S")
        return std::make_unique<STileFile>(num, Fields::Text(value, "type", path));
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

template <typename V, typename ToJson>
ordered_json MapToJson(const std::optional<OrderedMap<V>>& map, ToJson toJson)
{
    if (!map)
        return nullptr;
    // A default-constructed value would be null, so without this an empty map could not be told
    // from an absent one: empty gives {}, absent gives null.
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : *map)
        object[key] = toJson(value);
    return object;
}

ordered_json LevelToJson(const ISOMapFile* level)
{
    if (!level)
        return nullptr;
    ordered_json object;
    // The two levels of MapToJson follow the nesting: the outer call walks layer keys, the inner
    // one walks cell keys. An absent layer is written as null under its key rather than dropped.
    object["mapData"] = MapToJson(level->mapData,
                                  [](const std::optional<TileDict>& tiles)
                                  {
                                      return MapToJson(tiles, [](const std::unique_ptr<ISOTileFile>& tile)
                                                       { return TileToJson(tile.get()); });
                                  });
    object["allScenePartDict"] = MapToJson(level->allScenePartDict,
                                           [](const std::optional<ScenePartList>& parts)
                                           {
                                               // The type is spelled out because both returns of
                                               // the lambda must deduce to the same type; a bare
                                               // nullptr would not compile.
                                               if (!parts)
                                                   return ordered_json(nullptr);
                                               // Starting from an explicit array makes an empty
                                               // list come out as [] and not as null. Absent parts
                                               // are kept as null entries, so the positions of the
                                               // others do not shift.
                                               ordered_json list = ordered_json::array();
                                               for (const auto& part : *parts)
                                                   list.push_back(PartToJson(part.get()));
                                               return list;
                                           });
    return object;
}

// Binds the shared level reader to this form's record types and tile reader, giving a function of
// value and path that MapFromJson can call for each level.
std::unique_ptr<ISOMapFile> PackLevelFromJson(const ordered_json& value, const std::string& path)
{
    return LevelFromJson<ISOMapFile, Fields>(value, path, TileFromJson);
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
    // When the lookup yields nothing, the pack gets an empty map, the same state a
    // default-constructed LevelMapFile starts in, instead of keeping whatever levels it held
    // before.
    if (levels)
        pack.levelData = MapFromJson<std::unique_ptr<ISOMapFile>>(levels, "levelData", PackLevelFromJson);
    else
        pack.levelData.emplace();
}
