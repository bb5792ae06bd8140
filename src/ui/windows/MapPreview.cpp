#include "ui/windows/MapPreview.h"

#include "engine/render/Sprite.h"
#include "engine/ui/UISprites.h"

std::shared_ptr<const Sprite> MapPreview::GetPreview(std::string_view name) const
{
    for (const auto& picture : mapPreview)
        if (picture && picture->Name() == name)
            return picture;
    if (atlas.empty() || name.empty())
        return nullptr;
    return UISprites::Get(atlas, name);
}
