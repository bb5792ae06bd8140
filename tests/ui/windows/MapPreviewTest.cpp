// The map panel's pack pictures: listed ones first, then the build's atlas of pack cards.
#include "ui/windows/MapPreview.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISprites.h"

#include <gtest/gtest.h>

TEST(MapPreviewTest, ListedPicturesWinAndOthersComeFromTheCardAtlasByName)
{
    Resources::SetRoot(ISO_RESOURCES_DIR);
    UISprites::Clear();
    const auto star = UISprites::Get("star");
    ASSERT_NE(star, nullptr);
    // Borrows the star's texture under a card's name, since the lookup goes by sprite name and not
    // by picture.
    const auto listed = std::make_shared<const Sprite>(star->GetTexture(), star->Rect(), star->Pivot(),
                                                       star->PixelsPerUnit(), "MapPreview_40");
    MapPreview preview;
    preview.mapPreview.push_back(listed);
    preview.atlas = "UIAtlas/Cards";

    // Compares pointers, so only the very sprite put in the list passes.
    EXPECT_EQ(preview.GetPreview("MapPreview_40"), listed);
    const auto drawn = preview.GetPreview("MapPreview_3");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Name(), "MapPreview_3");
    EXPECT_EQ(preview.GetPreview("MapPreview_999"), nullptr);
    EXPECT_EQ(preview.GetPreview(""), nullptr);
    // The same name was found a moment ago, so without the atlas name nothing but the listed
    // pictures is left to search.
    preview.atlas.clear();
    EXPECT_EQ(preview.GetPreview("MapPreview_3"), nullptr);
}
