#include "ads/AdShowcase.h"

#include <gtest/gtest.h>

namespace
{
std::shared_ptr<const Sprite> Picture(const std::string& name)
{
    auto page = std::make_shared<Texture>(Image(2, 2), name);
    return std::make_shared<Sprite>(page, PixelRect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 2.0f, name);
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const auto& p : AdShowcase::Pictures())
        names.push_back(p->Name());
    return names;
}
} // namespace

TEST(AdShowcase, KeepsTheNewestPicturesOfUnfinishedPacks)
{
    AdShowcase::Clear();
    AdShowcase::AddFinishedPicture("1-1", Picture("a"));
    AdShowcase::AddFinishedPicture("10-2", Picture("b"));
    AdShowcase::AddFinishedPicture("1-1", Picture("c"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
    // Pack "1" is done; pack "10" shares its first letter but not its id.
    AdShowcase::OnPackFinished("1");
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});

    for (size_t i = 0; i < AdShowcase::kMaxPictures + 3; ++i)
        AdShowcase::AddFinishedPicture("2-" + std::to_string(i + 1), Picture("p" + std::to_string(i)));
    auto names = Names();
    ASSERT_EQ(names.size(), AdShowcase::kMaxPictures);
    EXPECT_EQ(names.front(), "p3");
    EXPECT_EQ(names.back(), "p14");
    AdShowcase::Clear();
}
