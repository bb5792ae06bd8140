/*
 * Writes events and user properties to a local file, one JSON object per line. CheckDependencies
 * must run first because it opens the file; until then, or after a failed open, Append drops each
 * line silently.
 */
#include "engine/services/AnalyticsService.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string path, std::function<double()> nowSeconds)
    : path_(std::move(path)), nowSeconds_(std::move(nowSeconds))
{
}

void JsonLinesAnalyticsService::CheckDependencies(std::function<void(bool ready)> onDone)
{
    out_.open(path_, std::ios::app | std::ios::binary);
    if (!out_)
    {
        Log::Error("analytics: cannot open {0} for writing; events are not recorded", path_);
        failed_ = true;
    }
    onDone(!failed_);
}

void JsonLinesAnalyticsService::Append(const std::string& line)
{
    if (failed_ || !out_.is_open())
        return;
    out_ << line << '\n';
    // Flushed per line, so that a reported event is already handed to the system if the program
    // ends abruptly.
    out_.flush();
}

void JsonLinesAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params)
{
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // The visit keeps the value's type in the JSON: an integer 5 is written as 5, a double 5 as
    // 5.0. A repeated key keeps its last value.
    for (const auto& [key, value] : params)
        std::visit([&, k = key](const auto& v) { p[k] = v; }, value);
    nlohmann::ordered_json line = {{"name", name}, {"params", p}, {"time", nowSeconds_()}};
    Append(line.dump());
}

void JsonLinesAnalyticsService::SetUserProperty(const std::string& name, const std::string& value)
{
    nlohmann::ordered_json line = {{"user_property", name}, {"value", value}, {"time", nowSeconds_()}};
    Append(line.dump());
}
