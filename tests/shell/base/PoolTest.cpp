/*
 * Objects are pushed into and popped from the pools, last in first out, to pin down how repeats,
 * nulls and an empty pool are treated and when the callbacks run.
 */
#include "shell/base/CSObjectPool.h"
#include "shell/base/ListPool.h"
#include "support/EngineFixture.h"

using PoolTest = EngineFixture;

TEST_F(PoolTest, PushingTheTopAgainLogsOnceAndKeepsOneCopy)
{
    int pushes = 0;
    CSObjectPool<int> pool(nullptr, [&](int&) { ++pushes; });
    auto x = std::make_shared<int>(1);
    pool.Push(x);
    pool.Push(x);
    EXPECT_EQ(pool.Count(), 1u);
    // The refused second push does not run the callback either.
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(CountLogged(LogLevel::Error), 1);
    EXPECT_TRUE(Logged("CSObjectPool error. Trying to push object that is already in the pool, obj = "));
}

TEST_F(PoolTest, OnlyTheTopIsCompared)
{
    CSObjectPool<int> pool;
    auto x = std::make_shared<int>(1);
    auto y = std::make_shared<int>(2);
    pool.Push(x);
    pool.Push(y);
    // x lies below y, so this repeat goes unnoticed and two later pops hand out the same object.
    pool.Push(x);
    EXPECT_EQ(pool.Count(), 3u);
    EXPECT_EQ(pool.Pop(), x);
    EXPECT_EQ(pool.Pop(), y);
    EXPECT_EQ(pool.Pop(), x);
    EXPECT_NE(pool.Pop(), nullptr); // empty: a new object
    pool.Push(nullptr);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(CountLogged(LogLevel::Error), 0);
}

TEST_F(PoolTest, PopCallbackRunsOnEveryPop)
{
    int pops = 0;
    // The pool starts empty, so the callback also has to run on a newly made object.
    CSObjectPool<int> pool([&](int& v) { v = 7, ++pops; });
    EXPECT_EQ(*pool.Pop(), 7);
    EXPECT_EQ(pops, 1);
}

TEST_F(PoolTest, ListPoolHandsBackClearedLists)
{
    auto list = ListPool<int>::Pop();
    list->assign({1, 2, 3});
    ListPool<int>::Push(list);
    auto again = ListPool<int>::Pop();
    // The very same list comes back, emptied, so a caller must not go on using one it has pushed.
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
}
