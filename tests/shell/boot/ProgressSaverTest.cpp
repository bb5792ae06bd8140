/*
 * A saver component listens to painting events and commits the records it was given, but not while
 * the pointer is down. The tests raise those events, step input and frames together, and count the
 * commits that reach an in-memory store.
 */
#include "shell/boot/ProgressSaver.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "player/MemoryRecordStore.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "support/EngineFixture.h"

namespace
{
class ProgressSaverTest : public EngineFixture
{
protected:
    ProgressSaverTest() : records(store, 5)
    {
        // Input state is shared by the whole process, so a pointer left down elsewhere would hold
        // back the saves.
        Input::State().Reset();
        saver = engine.GetScene().CreateNode("Saver")->AddComponent<ProgressSaver>();
        saver->SetRecords(&records);
    }
    ~ProgressSaverTest() override
    {
        Input::State().Reset();
        GameResponse::ClearAll();
    }
    void Pointer(PointerEvent::Kind kind)
    {
        PointerEvent e;
        e.kind = kind;
        e.finger = PointerEvent::kMouse;
        e.position = {500, 900};
        Input::State().Queue(e);
        InputFrame();
    }
    void InputFrame(double seconds = 1.0 / 60)
    {
        // Queued pointer events have to be taken in before the scene runs, so that the saver sees
        // them in this same frame.
        Input::State().BeginFrame();
        Frame(seconds);
    }

    // Declared before records, which is built on it, and therefore destroyed after it.
    MemoryRecordStore store;
    UserData records;
    ProgressSaver* saver = nullptr;
};
} // namespace

TEST_F(ProgressSaverTest, FinishedLayerCommitsTheGivenRecordsOnceThePointerIsUp)
{
    Pointer(PointerEvent::Kind::Down);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapGround);
    InputFrame();
    EXPECT_EQ(store.saves, 0) << "a drag is never cut by a save";

    Pointer(PointerEvent::Kind::Up);
    InputFrame();
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(saver->SaveCount(), 1);
    EXPECT_TRUE(store.committed.count(UserData::UserMapRecord_Key));
}

TEST_F(ProgressSaverTest, AFinishedLayerIsSavedTheFrameAfterTheOneThatOpensTheNext)
{
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapGround);
    // The first frame after the event must not save yet; the commit comes with the second.
    InputFrame();
    EXPECT_EQ(store.saves, 0);
    InputFrame();
    EXPECT_EQ(store.saves, 1);
}

TEST_F(ProgressSaverTest, ChangeIsCommittedAfterAMinuteAndNotBefore)
{
    GameResponse::OnPaintedProgress.Invoke(0.5f);
    // Quarter seconds stay under the engine's longest frame and add up exactly.
    for (int quarter = 1; quarter < ProgressSaver::kIntervalSeconds * 4; ++quarter)
        InputFrame(0.25);
    // With an interval of 60 seconds the loop runs 239 frames, or 59.75 s, and the next quarter
    // completes the minute.
    EXPECT_EQ(store.saves, 0);
    InputFrame(0.25);
    EXPECT_EQ(store.saves, 1);
}

TEST_F(ProgressSaverTest, WithoutRecordsNothingIsSaved)
{
    // Takes back the records set in the constructor, leaving the event nothing to commit.
    saver->SetRecords(nullptr);
    GameResponse::OnTileLayerFinshed.Invoke(MapType::MapGround);
    InputFrame();
    EXPECT_EQ(saver->SaveCount(), 0);
    EXPECT_EQ(store.saves, 0);
}
