#include "share/GifFilm.h"
#include "GifReader.h"

#include <gtest/gtest.h>

namespace
{
Image Filled(int width, int height, Rgba8 colour)
{
    Image image(width, height);
    image.Fill(colour);
    return image;
}

// A frame that changes a few pixels stores only them, and a viewer still shows every pixel right,
// an unchanged frame included.
TEST(GifFilmTest, ChangedBoxesComposeToEachPicture)
{
    GifFilm film;
    std::string error;
    Image picture = Filled(40, 30, {10, 20, 30, 255});
    ASSERT_TRUE(film.AddFrame(picture, 5, error)) << error;
    picture.Set(12, 7, {200, 0, 0, 255});
    picture.Set(30, 20, {0, 200, 0, 255});
    ASSERT_TRUE(film.AddFrame(picture, 5, error)) << error;
    ASSERT_TRUE(film.AddFrame(picture, 5, error)) << error;
    film.HoldLast(100);
    const std::vector<std::uint8_t> gif = film.Encode(error);
    ASSERT_FALSE(gif.empty()) << error;
    const ReadGif read = ReadWholeGif(gif);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.frames, 3);
    EXPECT_TRUE(read.last == picture);
    EXPECT_EQ(read.delays, (std::vector<int>{5, 5, 105}));
}

// Past one table of 255 colours the most used keep their entries and a rare colour shows as the
// nearest of them; a frame of another size is refused with a reason.
TEST(GifFilmTest, ARareColourPastTheTableShowsAsItsNearest)
{
    GifFilm film;
    std::string error;
    Image picture(256, 2);
    for (int x = 0; x < 256; ++x)
    {
        picture.Set(x, 0, {static_cast<std::uint8_t>(x), 0, 0, 255});
        picture.Set(x, 1, {static_cast<std::uint8_t>(x), 0, 0, 255});
    }
    // One more colour, used once: it loses its entry to the ones used twice.
    picture.Set(255, 1, {250, 3, 0, 255});
    ASSERT_TRUE(film.AddFrame(picture, 2, error)) << error;
    EXPECT_EQ(film.ColourCount(), 257u);
    const ReadGif read = ReadWholeGif(film.Encode(error));
    ASSERT_EQ(read.error, "") << error;
    EXPECT_EQ(read.last.Get(10, 0), (Rgba8{10, 0, 0, 255}));
    EXPECT_EQ(read.last.Get(255, 1), (Rgba8{250, 0, 0, 255}));

    EXPECT_FALSE(film.AddFrame(Image(3, 3), 2, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_TRUE(GifFilm().Encode(error).empty());
}
} // namespace
