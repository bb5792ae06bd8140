#pragma once
// The engine's log: three levels, a level filter and {0}-style positional formats.
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel
{
    Info = 0,
    Warning = 1,
    Error = 2,
};

class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        if (Enabled(LogLevel::Info))
            Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        if (Enabled(LogLevel::Warning))
            Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        if (Enabled(LogLevel::Error))
            Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    // Plain texts, so that a message holding braces is never read as a format.
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }

    static bool Enabled(LogLevel level);
    static LogLevel Filter();
    static void SetFilter(LogLevel level);
    // A level chosen by the user (for example on the command line) wins over later requests
    // of the game to restrict the log.
    static void SetUserFilter(LogLevel level);
    static void RequestFilter(LogLevel level);

    // Replaces the output (stderr by default); returns the previous sink. Tests capture with it.
    static Sink SetSink(Sink sink);
    static std::string_view LevelName(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& level);
};
