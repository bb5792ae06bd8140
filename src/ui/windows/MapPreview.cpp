#include "ui/windows/MapPreview.h"

#include "engine/render/Sprite.h"
#include "engine/ui/UISprites.h"
#include "ui/windows/PicturePreview.h"
#include "worldmap/mypictures/MyPicturesPack.h"

std::shared_ptr<const Sprite> MapPreview::GetPreview(std::string_view name) const
{
    // The player's own pack is drawn from their pictures, not by the build.
    if (name == MyPicturesPack::kCardPicture)
        return PicturePreview::Card();
    for (const auto& picture : mapPreview)
        if (picture && picture->Name() == name)
            return picture;
    if (atlas.empty() || name.empty())
        return nullptr;
    return UISprites::Get(atlas, name);
}
