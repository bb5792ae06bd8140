/*
 * Turns JSON field values into vectors, colours, sprites, template copies and node references. The
 * readers check the shape through Numbers and Text, and every complaint goes through Bad, which
 * throws a PrefabError with the field's name. Callers therefore get a usable value or an
 * exception; only an optional node reference may come back null.
 */
#include "tileworld/PrefabFields.h"

#include "engine/core/Node.h"
#include "engine/resources/PrefabError.h"
#include "engine/resources/Resources.h"
#include "tileworld/SpriteAtlasCache.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace
{
// Being noreturn, it lets the readers carry on after a check without a fallback value.
[[noreturn]] void Bad(std::string_view field, const std::string& what)
{
    throw PrefabError("field \"" + std::string(field) + "\" " + what);
}

// The size check guarantees at least `min` entries, so callers may index that far untested.
std::vector<float> Numbers(const nlohmann::json& value, std::string_view field, size_t min, size_t max)
{
    if (!value.is_array() || value.size() < min || value.size() > max)
        Bad(field, "must be an array of " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
    std::vector<float> out;
    for (const auto& v : value)
    {
        if (!v.is_number())
            Bad(field, "must hold only numbers");
        out.push_back(v.get<float>());
    }
    return out;
}

std::string Text(const nlohmann::json& value, std::string_view field)
{
    if (!value.is_string())
        Bad(field, "must be a text");
    return value.get<std::string>();
}
} // namespace

// A third number is accepted and dropped.
Vec2 PrefabFields::ReadVec2(const nlohmann::json& value, std::string_view field)
{
    const auto n = Numbers(value, field, 2, 3);
    return {n[0], n[1]};
}

Vec3 PrefabFields::ReadVec3(const nlohmann::json& value, std::string_view field)
{
    const auto n = Numbers(value, field, 2, 3);
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}

// Without a fourth number the colour is opaque.
Color PrefabFields::ReadColor(const nlohmann::json& value, std::string_view field)
{
    const auto n = Numbers(value, field, 3, 4);
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

// Only an absent field gives the default; one that is present but not a text, null included,
// throws.
std::string PrefabFields::AtlasOf(const nlohmann::json& fields)
{
    auto it = fields.find("atlas");
    return it == fields.end() ? std::string(kDefaultAtlas) : Text(*it, "atlas");
}

std::shared_ptr<const Sprite> PrefabFields::ReadSprite(const nlohmann::json& value, std::string_view atlas,
                                                       std::string_view field)
{
    const std::string name = Text(value, field);
    auto sprite = SpriteAtlasCache::LoadSprite(atlas, name);
    if (!sprite)
        Bad(field,
            "names \"" + name + "\", which is not a sprite of the atlas \"" + std::string(atlas) + "\"");
    return sprite;
}

// The set is shared by nested calls: if A names B and B names A, the second read of A finds it
// still listed and throws.
std::unique_ptr<Node> PrefabFields::ReadTemplate(const nlohmann::json& value, std::string_view field)
{
    // Templates that name each other in a ring would never finish loading.
    static std::set<std::string, std::less<>> loading;
    const std::string name = Text(value, field);
    if (loading.contains(name))
        Bad(field, "names \"" + name + "\", which is still being loaded (templates refer to each other)");
    loading.insert(name);
    const Node* tpl = Resources::LoadPrefab(name);
    // Taken out before the result is tested, so a later read of a failed template reports the load
    // error and not a ring.
    loading.erase(name);
    if (!tpl)
        Bad(field, "names the template \"" + name +
                       "\", which cannot be loaded: " + Resources::Prefabs().LastError());
    return CloneTree(*tpl);
}

Node* PrefabFields::ReadNodeReference(const nlohmann::json& fields, std::string_view field,
                                      const PrefabScope& scope)
{
    auto it = fields.find(field);
    // An explicit null counts the same as an absent field.
    if (it == fields.end() || it->is_null())
        return nullptr;
    return &scope.FindNode(Text(*it, field));
}
