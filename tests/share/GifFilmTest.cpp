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

// One table of 255 colours is the limit: the next colour and a frame of another size are refused
// with a reason, never approximated or cropped.
TEST(GifFilmTest, RefusesWhatOneTableCannotHold)
{
    GifFilm film;
    std::string error;
    Image picture(256, 1);
    for (int x = 0; x < 255; ++x)
        picture.Set(x, 0, {static_cast<std::uint8_t>(x), 0, 0, 255});
    picture.Set(255, 0, {0, 0, 0, 255});
    ASSERT_TRUE(film.AddFrame(picture, 2, error)) << error;
    EXPECT_EQ(film.ColourCount(), 255u);
    picture.Set(255, 0, {0, 1, 0, 255});
    EXPECT_FALSE(film.AddFrame(picture, 2, error));
    EXPECT_NE(error.find("255 colours"), std::string::npos) << error;
    EXPECT_FALSE(film.AddFrame(Image(3, 3), 2, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_TRUE(GifFilm().Encode(error).empty());
}
} // namespace
