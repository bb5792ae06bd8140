/*
 * Listeners subscribe to the static events of GameResponse, the tests raise those events, and a
 * shared list of strings shows who was called and in what order. Because the events outlive a
 * test, the fixture empties them after each one. Game state changes and the finished-pack query go
 * through the same static class and are checked here too.
 */
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Listener
{
    // Not owned; several listeners write to one list, so the order between them can be compared.
    std::vector<std::string>* calls;
    std::string name;
    void OnLayer(MapType t) { calls->push_back(name + ":" + std::to_string(int(t))); }
    void OnOther(MapType t) { calls->push_back(name + "-other"); }
};

class GameResponseTest : public ::testing::Test
{
protected:
    // Subscriptions may point at listeners local to a test body, so they must be gone before the
    // next test raises an event.
    void TearDown() override { GameResponse::ClearAll(); }
};
} // namespace

TEST_F(GameResponseTest, DoubleSubscriptionRunsTwiceAndOneRemovalRemovesOne)
{
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    GameResponse::OnTileLayerFinshed.Add(&a, &Listener::OnLayer);
    GameResponse::OnTileLayerFinshed.Add(&a, &Listener::OnLayer);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene);
    EXPECT_EQ(calls.size(), 2u);

    GameResponse::OnTileLayerFinshed.Remove(&a, &Listener::OnLayer);
    // Forgets the two earlier calls, so the single entry below can only come from the subscription
    // that is left.
    calls.clear();
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapScene);
    EXPECT_EQ(calls, std::vector<std::string>{"a:1"});
}

TEST_F(GameResponseTest, DelegatesCompareByTargetAndMethod)
{
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    GameResponse::OnTileLayerFinshed.Add(&a, &Listener::OnLayer);
    GameResponse::OnTileLayerFinshed.Add(&b, &Listener::OnLayer);
    GameResponse::OnTileLayerFinshed.Add(&a, &Listener::OnOther);
    // Neither another object nor another method of the same object is equal.
    GameResponse::OnTileLayerFinshed.Remove(&b, &Listener::OnOther);
    // The removal above matched no object and method together, so all three still run, in the
    // order they were added.
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapGround);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0", "a-other"}));

    calls.clear();
    GameResponse::OnTileLayerFinshed.Remove(&a, &Listener::OnLayer);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapGround);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:0", "a-other"}));
}

TEST_F(GameResponseTest, IdleEventsDoNothingAndSetStateAlwaysRaises)
{
    GameResponse::OnPopAD.Invoke();
    std::vector<GState> seen;
    GameResponse::OnJumpScene.Add(Delegate<GState>::Keyed(this, 0, [&](GState s) { seen.push_back(s); }));
    GameState::SetState(GState::Map);
    GameState::SetState(GState::Map);
    // Writing the field directly changes the state without raising the event, so only the two
    // SetState calls are seen.
    GameState::gstate = GState::Game;
    EXPECT_EQ(seen, (std::vector<GState>{GState::Map, GState::Map}));
    EXPECT_TRUE(GameState::IsGame());
}

TEST_F(GameResponseTest, HandlersMayUnsubscribeWhileTheEventRuns)
{
    std::vector<std::string> calls;
    struct SelfRemoving
    {
        std::vector<std::string>* calls;
        void Run()
        {
            calls->push_back("run");
            // The handler leaves the list while Invoke is going through it; the first Invoke must
            // survive that and the second must find nobody.
            GameResponse::OnPaintBucketChange.Remove(this, &SelfRemoving::Run);
        }
    } once{&calls};
    GameResponse::OnPaintBucketChange.Add(&once, &SelfRemoving::Run);
    GameResponse::OnPaintBucketChange.Invoke();
    GameResponse::OnPaintBucketChange.Invoke();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameResponseTest, PackQueryIsFalseUntilRecordsAnswerIt)
{
    // With no query set the answer is false, whatever the pack.
    EXPECT_FALSE(GameResponse::CheckBigLvFinished("3"));
    GameResponse::SetBigLvFinishedQuery([](const std::string& id) { return id == "3"; });
    EXPECT_TRUE(GameResponse::CheckBigLvFinished("3"));
    EXPECT_FALSE(GameResponse::CheckBigLvFinished("4"));
}
