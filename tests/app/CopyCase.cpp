/*
 * Each call makes a new sprite on a new texture, so equal names still give different addresses;
 * rows for drawables share one listing of the common fields.
 */
#include "CopyCase.h"

#include "engine/image/Image.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

std::shared_ptr<const Sprite> MakeSprite(const std::string& name)
{
    return std::make_shared<Sprite>(std::make_shared<const Texture>(Image(2, 2)), PixelRect{0, 0, 2, 2},
                                    Vec2{0.5f, 0.5f}, 1.0f, name);
}

void ShowDrawable(const DrawableComponent& d, FieldText& f)
{
    f("sortingOrder", d.sortingOrder);
    f("layer", d.layer);
}
