#pragma once
// Readers for the field values of tile-world prefabs. Every reader throws PrefabError naming the
// field when a value is malformed or names something that does not exist.
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"
#include "engine/resources/PrefabError.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

class PrefabScope;
class Sprite;

class PrefabFields
{
public:
    // [x, y] or [x, y, z].
    static Vec2 ReadVec2(const nlohmann::json& value, std::string_view field);
    static Vec3 ReadVec3(const nlohmann::json& value, std::string_view field);
    // [r, g, b] or [r, g, b, a], each 0 to 1.
    static Color ReadColor(const nlohmann::json& value, std::string_view field);
    static constexpr std::string_view kDefaultAtlas = "MapAtlas/Tile";
    // The atlas of the sprites a component names: its "atlas" field, else the shared tile atlas.
    static std::string AtlasOf(const nlohmann::json& fields);
    // The sprite named by `value` in `atlas`.
    static std::shared_ptr<const Sprite> ReadSprite(const nlohmann::json& value, std::string_view atlas,
                                                    std::string_view field);
    // A detached copy of the prefab resource the value names.
    static std::unique_ptr<Node> ReadTemplate(const nlohmann::json& value, std::string_view field);
    // The component at the node path the optional field names; none when the field is absent.
    template <typename T>
    static T* ReadReference(const nlohmann::json& fields, std::string_view field, const PrefabScope& scope);
    static Node* ReadNodeReference(const nlohmann::json& fields, std::string_view field,
                                   const PrefabScope& scope);
};

template <typename T>
T* PrefabFields::ReadReference(const nlohmann::json& fields, std::string_view field, const PrefabScope& scope)
{
    Node* node = ReadNodeReference(fields, field, scope);
    if (!node)
        return nullptr;
    if (T* component = node->GetComponent<T>())
        return component;
    throw PrefabError("field \"" + std::string(field) + "\" names node \"" + node->Name() +
                      "\", which has no " + std::string(TypeNameOf<T>()));
}
