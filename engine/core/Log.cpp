/*
 * Drops messages below the current level and hands the rest to a single output, either the
 * installed sink or stderr. The level is an atomic read before the lock is taken, so a filtered
 * message costs no locking. The mutex guards the sink and keeps lines from different threads
 * apart.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace
{
std::mutex g_mutex;
// Atomic because the store's writer thread logs while the game thread may change the level.
std::atomic<LogLevel> g_filter{LogLevel::Info};
// Set by SetUserFilter and cleared by SetFilter; while true, RequestFilter changes nothing.
bool g_userChoseFilter = false;
Log::Sink g_sink;
} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    if (!Enabled(level))
        return;
    std::lock_guard lock(g_mutex);
    if (g_sink)
    {
        // Runs with the mutex held, so a sink must not log or call SetSink itself: the mutex is
        // not recursive.
        g_sink(level, text);
        return;
    }
    // The lengths are passed because a string_view need not end in a null.
    std::fprintf(stderr, "[%.*s] %.*s\n", int(LevelName(level).size()), LevelName(level).data(),
                 int(text.size()), text.data());
}

bool Log::Enabled(LogLevel level)
{
    return static_cast<int>(level) >= static_cast<int>(g_filter.load());
}

LogLevel Log::Filter()
{
    return g_filter;
}

void Log::SetFilter(LogLevel level)
{
    g_filter = level;
    g_userChoseFilter = false;
}

void Log::SetUserFilter(LogLevel level)
{
    g_filter = level;
    g_userChoseFilter = true;
}

void Log::RequestFilter(LogLevel level)
{
    if (!g_userChoseFilter)
        g_filter = level;
}

Log::Sink Log::SetSink(Sink sink)
{
    std::lock_guard lock(g_mutex);
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

std::string_view Log::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

bool Log::ParseLevel(std::string_view text, LogLevel& level)
{
    for (LogLevel candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (text == LevelName(candidate))
        {
            level = candidate;
            return true;
        }
    return false;
}
