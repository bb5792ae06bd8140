#include "engine/ui/FontRasterizer.h"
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
