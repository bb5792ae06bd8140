/*
 * Drives load tasks by stepping frames by hand: work given to a task waits for the next frame, or
 * runs inside the call when the editor flag is set. The pools that hand out the tasks are
 * singletons, and their growth is checked by counts. Two further tests cover the parsing of asset
 * config lines and the warnings of the file reader.
 */
#include "engine/core/Application.h"
#include "level/runtime/AssetConfigTools.h"
#include "level/runtime/FileHelper.h"
#include "level/runtime/LoadTaskPool.h"
#include "support/EngineFixture.h"

namespace
{
// Test bodies are plain functions and cannot co_await, so this coroutine waits for them and stores
// the outcome through the pointers. Both targets must live until the task ends. When the task
// throws, *out keeps its former value.
Task<> Await(Task<Node*> task, Node** out, std::exception_ptr* error)
{
    try
    {
        *out = co_await task;
    }
    catch (...)
    {
        *error = std::current_exception();
    }
}
} // namespace

using LoadTaskTest = EngineFixture;

TEST_F(LoadTaskTest, BuildRunsInTheNextFrameAndResumesTheAwaiter)
{
    MapLoadTaskMgr* pool = MapLoadTaskMgr::Instance();
    AssetLoadTask* task = pool->CreateTask();
    Node* built = nullptr;
    std::exception_ptr error;
    int runs = 0;
    Await(task->LoadTransAsync(
              [&]
              {
                  ++runs;
                  return engine.GetScene().CreateNode("Level");
              }),
          &built, &error);
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Name(), "Level");
    pool->Recycle(task);
    EXPECT_EQ(task->result, nullptr);

    // A work that returns none completes with none; one that throws fails the task.
    AssetLoadTask* again = pool->CreateTask();
    // built still points to the node of the first run, so finding null below proves that the
    // result was passed on.
    Await(again->LoadTransAsync([] { return static_cast<Node*>(nullptr); }), &built, &error);
    Frame();
    EXPECT_EQ(built, nullptr);
    Await(again->LoadTransAsync([]() -> Node* { throw std::runtime_error("broken level"); }), &built, &error);
    Frame();
    ASSERT_TRUE(error);
}

TEST_F(LoadTaskTest, PoolsGrowTwentyAtATime)
{
    MapLoadTaskMgr* pool = MapLoadTaskMgr::Instance();
    EXPECT_EQ(pool->FreeCount(), 20u);
    for (int i = 0; i < 21; ++i)
        pool->CreateTask();
    // Twenty free tasks serve the first 20 requests; the 21st adds another 20, leaving 40 - 21 =
    // 19 free.
    EXPECT_EQ(pool->RunningCount(), 21u);
    EXPECT_EQ(pool->FreeCount(), 19u);
}

TEST_F(LoadTaskTest, AuthoringToolsBuildAtOnce)
{
    Application::setIsEditor(true);
    CommonLoadTask* task = CommonLoadTaskMgr::Instance()->CreateTask();
    bool ran = false;
    Task<> done = task->LoadAsync([&] { ran = true; });
    Application::setIsEditor(false);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(done.IsCompleted());
}

TEST(AssetConfigTools, ParsesTrimmedPairs)
{
    // The blank second line gives no pair, so one entry is expected.
    auto parsed = AssetConfigTools::ParseConfig("  UI/Panel_Map  |  ui_bundle \n\n");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0].pathInResources, "UI/Panel_Map");
    EXPECT_EQ((*parsed)[0].bundleName, "ui_bundle");
    EXPECT_FALSE(AssetConfigTools::ParseConfig(""));
    EXPECT_THROW(AssetConfigTools::ParseConfig("lonely\n"), std::invalid_argument);
}

TEST_F(LoadTaskTest, FileHelperWarnsOnlyForFiles)
{
    EXPECT_FALSE(FileHelper::ReadText("/nonexistent/file.txt", FileHelper::LoadType::IO));
    EXPECT_TRUE(Logged("FileLoader : ReadText() failed! filePath = /nonexistent/file.txt, loadType = IO"));
    // Emptied so that the next check sees only what the Resource read logs.
    logs.clear();
    EXPECT_FALSE(FileHelper::ReadText("Nope/missing", FileHelper::LoadType::Resource));
    EXPECT_TRUE(logs.empty());
    EXPECT_FALSE(FileHelper::WriteText("", "/tmp/x"));
}
