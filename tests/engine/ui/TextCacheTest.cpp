#include "engine/render/DrawList.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Pictures whose width is the text's length and whose height is the pixel size; counts renders.
class CountingRasterizer : public FontRasterizer
{
public:
    Image Render(const TextRasterRequest& request) override
    {
        ++renders;
        return Image(static_cast<int>(request.text.size()), request.pixelSize);
    }
    int renders = 0;
};

class TextCacheTest : public ::testing::Test
{
protected:
    TextCacheTest() : fonts(std::make_shared<CountingRasterizer>()) { FontRasterizer::SetCurrent(fonts); }
    ~TextCacheTest() override { FontRasterizer::SetCurrent(nullptr); }

    int RendersOf(const std::string& text, int pixelSize)
    {
        const int before = fonts->renders;
        TextRasterRequest request;
        request.text = text;
        request.pixelSize = pixelSize;
        Text::Rasterize(request);
        return fonts->renders - before;
    }

    std::shared_ptr<CountingRasterizer> fonts;
};
} // namespace

TEST_F(TextCacheTest, KeepsSmallTextsAndHoldsItsPixelsUnderABudget)
{
    EXPECT_EQ(RendersOf("12/50", 40), 1);
    EXPECT_EQ(RendersOf("12/50", 40), 0) << "a text drawn again comes from the cache";

    // A picture of 2 MiB is drawn each time and pushes nothing out.
    const std::string wide(1024, 'w');
    EXPECT_EQ(RendersOf(wide, 512), 1);
    EXPECT_EQ(RendersOf(wide, 512), 1);
    EXPECT_EQ(RendersOf("12/50", 40), 0);

    // Four different pictures of 512 KiB overflow the budget and push out the oldest texts first.
    const std::string half(512, 'h');
    for (int size : {256, 257, 258, 259})
        EXPECT_EQ(RendersOf(half, size), 1);
    EXPECT_EQ(RendersOf("12/50", 40), 1);
    EXPECT_EQ(RendersOf(half, 259), 0) << "the newest stays";
}

namespace
{
// Solid glyphs half as wide as they are tall, so a text's width follows its pixel size.
class ProportionalRasterizer : public FontRasterizer
{
public:
    Image Render(const TextRasterRequest& request) override
    {
        Image picture(static_cast<int>(request.text.size()) * request.pixelSize / 2, request.pixelSize);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.At(x, y) = {255, 255, 255, 255};
        return picture;
    }
};
} // namespace

TEST(TextShrinkToFit, GlyphsLeavingTheBoxAreDrawnSmallerDownToTheLegibleSize)
{
    FontRasterizer::SetCurrent(std::make_shared<ProportionalRasterizer>());
    DrawList list;
    list.Begin(1080, 1920, Color::White());
    UIDrawContext context;
    context.list = &list;
    context.rect = UIRect{0, 0, 100, 60};

    struct Case
    {
        std::string text;
        bool shrinkToFit;
        int width, height;
    } cases[] = {
        {"24/405", true, 99, 33}, // 6 glyphs at 54 px need 162 px of the 100
        {"24/405", false, 162, 54},
        {"2407/40500", true, 110, 22}, // the smallest it may be, though still too wide
        {"9/50", true, 100, 50},
        {"9/5", true, 81, 54},
        {"9/5/1", true, 100, 40}, // 135 px wide and too tall for the 60 px box

    };
    for (const Case& c : cases)
    {
        Text text;
        text.text = c.text;
        text.fontSize = 54;
        text.wrap = false;
        text.shrinkToFit = c.shrinkToFit;
        text.AppendQuads(context);
        ASSERT_TRUE(text.RenderedTexture()) << c.text;
        EXPECT_EQ(text.RenderedTexture()->Width(), c.width) << c.text << " shrink " << c.shrinkToFit;
        EXPECT_EQ(text.RenderedTexture()->Height(), c.height) << c.text << " shrink " << c.shrinkToFit;
    }
    FontRasterizer::SetCurrent(nullptr);
}
