/*
 * Takes over the log for the length of one test, and lets the test step the engine and search what
 * was logged. Frame() moves the clock and steps the engine, the sink collects lines into logs, and
 * Logged() and CountLogged() read them.
 */
#pragma once
// A running engine on a manual clock: tests step frames and move time themselves.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineFixture : public ::testing::Test
{
protected:
    EngineFixture() : clock(1'700'000'000'000'000), engine(clock)
    {
        // The sink holds this, so the destructor must put the former one back before logs goes.
        previousSink = Log::SetSink(
            [this](LogLevel level, std::string_view text) {
                logs.push_back({level, std::string(text)});
            });
        Log::SetFilter(LogLevel::Info);
    }
    ~EngineFixture() override { Log::SetSink(previousSink); }

    // One frame of `seconds` on both clocks.
    void Frame(double seconds = 1.0 / 60)
    {
        // The clock moves first, so the step already sees the new time.
        clock.Advance(seconds);
        engine.Step();
    }
    void Frames(int count, double seconds = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    bool Logged(const std::string& text) const
    {
        for (const auto& [level, line] : logs)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    int CountLogged(LogLevel wanted) const
    {
        int n = 0;
        for (const auto& [level, line] : logs)
            n += level == wanted;
        return n;
    }

    // Declared before engine, which is built from it and is destroyed before it.
    ManualClock clock;
    Engine engine;
    std::vector<std::pair<LogLevel, std::string>> logs;
    Log::Sink previousSink;
};
