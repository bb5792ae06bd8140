#include "level/codec/GTileFile.h"
#include "level/codec/ISOSceneFile.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{
// A tile class larger than a pool block: it must come from the heap and go back there.
class WideTile : public ISOTileFile
{
public:
    std::array<char, 256> payload{};
};
} // namespace

TEST(SmallBlockPool, RecordsMayBeFreedOnAnotherThreadAndBlocksNeverOverlap)
{
    std::vector<std::unique_ptr<ISOTileFile>> tiles;
    std::thread worker(
        [&]
        {
            for (int i = 0; i < 5000; ++i)
                tiles.push_back(std::make_unique<GTileFile>(i, "colour"));
        });
    worker.join();
    tiles.clear(); // freed here, onto this thread's list

    std::vector<std::unique_ptr<ISOTileFile>> again;
    std::set<const void*> seen;
    for (int i = 0; i < 6000; ++i)
    {
        again.push_back(std::make_unique<GTileFile>(i, "colour"));
        EXPECT_TRUE(seen.insert(again.back().get()).second);
    }
    for (int i = 0; i < 6000; ++i)
        ASSERT_EQ(again[static_cast<std::size_t>(i)]->num, i);

    auto wide = std::make_unique<WideTile>();
    wide->payload.fill('x');
    std::unique_ptr<ISOTileFile> asBase = std::move(wide);
    asBase.reset();
    auto part = std::make_unique<ISOSceneFile>();
    EXPECT_EQ(part->s, 1.0f);
}
