#include "engine/core/ScopedHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<std::string> g_installed;
std::vector<std::string> g_installLog;

// A setter in the engine's style: installs a value and answers the one it replaced.
std::unique_ptr<std::string> Install(std::unique_ptr<std::string> value)
{
    g_installLog.push_back(value ? *value : "none");
    return std::exchange(g_installed, std::move(value));
}
} // namespace

TEST(ScopedHookTest, NestedGuardsOnAVariablePutBackWhatEachFound)
{
    std::function<int()> hook = [] { return 1; };
    {
        ScopedHook outer(hook, [] { return 2; });
        EXPECT_EQ(hook(), 2);
        {
            ScopedHook inner(hook, [] { return 3; });
            EXPECT_EQ(hook(), 3);
        }
        EXPECT_EQ(hook(), 2);
    }
    EXPECT_EQ(hook(), 1);

    const char* pointer = nullptr;
    const std::string text = "set";
    {
        ScopedHook guard(pointer, text.c_str());
        EXPECT_EQ(pointer, text.c_str());
    }
    EXPECT_EQ(pointer, nullptr);
}

// A move-only value goes back through the setter, so the guard's own value is dropped there.
TEST(ScopedHookTest, NestedGuardsOnASetterUnwindInReverse)
{
    g_installed = std::make_unique<std::string>("outside");
    g_installLog.clear();
    {
        ScopedHook outer(&Install, std::make_unique<std::string>("outer"));
        {
            ScopedHook inner(&Install, std::make_unique<std::string>("inner"));
            EXPECT_EQ(*g_installed, "inner");
        }
        EXPECT_EQ(*g_installed, "outer");
    }
    ASSERT_TRUE(g_installed);
    EXPECT_EQ(*g_installed, "outside");
    EXPECT_EQ(g_installLog, (std::vector<std::string>{"outer", "inner", "outer", "outside"}));
    g_installed.reset();
}
