/*
 * Feeds build settings from JSON text and from single overrides, and checks that accepted values
 * land in the fields while a refused load changes none of them.
 */
#include "shell/base/BuildSettings.h"

#include <gtest/gtest.h>

TEST(BuildSettings, LoadsAndOverrides)
{
    BuildSettings s;
    std::string error;
    ASSERT_TRUE(s.Load(R"({"event_server_url":"http://127.0.0.1:9/","app_id":"","tracking":0})", error))
        << error;
    EXPECT_EQ(s.event_server_url, "http://127.0.0.1:9/");
    EXPECT_TRUE(s.Override("app_id", "abcdef"));
    EXPECT_TRUE(s.Override("tracking", "1"));
    EXPECT_EQ(s.tracking, 1);
    EXPECT_FALSE(s.Override("tracking", "yes"));
    EXPECT_FALSE(s.Override("secret", "x"));
}

TEST(BuildSettings, MalformedTextKeepsTheValues)
{
    BuildSettings s;
    s.app_id = "kept";
    std::string error;
    EXPECT_FALSE(s.Load("{", error));
    // The valid app_id stands before the unknown key, so the value kept below shows that a failed
    // load leaves no partial result.
    EXPECT_FALSE(s.Load(R"({"app_id":"new","nope":1})", error));
    EXPECT_EQ(error, "unknown key \"nope\"");
    EXPECT_FALSE(s.Load(R"({"app_id":"new","tracking":"2"})", error));
    EXPECT_EQ(s.app_id, "kept");
}
