/*
 * Ties component names used in prefab files to their types and, where fields must be filled, to a
 * reader of their JSON. Both readers resolve sprites through one lookup that throws PrefabError,
 * so a wrong sprite name stops the reading instead of leaving a blank picture.
 */
#include "ui/windows/PlayMapComponents.h"

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PrefabError.h"
#include "engine/ui/UISprites.h"
#include "ui/windows/BigLvItem.h"
#include "ui/windows/DailyCard.h"
#include "ui/windows/MapPreview.h"
#include "ui/windows/UIColorBtn.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using nlohmann::json;

namespace
{
// Never returns null, so callers may use the sprite unchecked.
std::shared_ptr<const Sprite> NeedSprite(const std::string& atlas, const std::string& name)
{
    auto sprite = UISprites::Get(atlas, name);
    if (!sprite)
        throw PrefabError("the sprite \"" + name + "\" is not in the atlas " + atlas);
    return sprite;
}

// Without "sprite0" the item's sprite is left as it was, and "atlas" is not looked at.
void ReadBigLvItem(BigLvItem& item, const json& f)
{
    if (f.contains("sprite0"))
        item.sprite0 = NeedSprite(f.value("atlas", std::string(UISprites::kDefaultAtlas)),
                                  f["sprite0"].get<std::string>());
}

void ReadMapPreview(MapPreview& preview, const json& f)
{
    // A missing list counts as an empty one; a value of another type is refused.
    const json pictures = f.value("pictures", json::array());
    if (!pictures.is_array())
        throw PrefabError("field \"pictures\" must be a list of {name, sprite, atlas}");
    preview.atlas = f.value("atlas", std::string());
    for (const json& p : pictures)
    {
        if (!p.is_object() || !p.contains("name") || !p.contains("sprite"))
            throw PrefabError("every entry of \"pictures\" needs a name and a sprite");
        // An entry without its own atlas falls back to the default one, not to the atlas read into
        // `preview.atlas` above.
        const auto sprite = NeedSprite(p.value("atlas", std::string(UISprites::kDefaultAtlas)),
                                       p["sprite"].get<std::string>());
        // The same pixels under the name the catalogue asks for.
        preview.mapPreview.push_back(std::make_shared<const Sprite>(sprite->GetTexture(), sprite->Rect(),
                                                                    sprite->Pivot(), sprite->PixelsPerUnit(),
                                                                    p["name"].get<std::string>()));
    }
}
} // namespace

void RegisterPlayMapComponents(ComponentRegistry& registry)
{
    registry.Register<UIColorBtn>("UIColorBtn");
    registry.Register<BigLvItem>("BigLvItem", ReadBigLvItem);
    registry.Register<DailyCard>("DailyCard");
    registry.Register<MapPreview>("MapPreview", ReadMapPreview);
}
