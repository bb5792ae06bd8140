/*
 * Decides per event whether it is sent: events outside the list pass, listed ones pass when a
 * random draw is within ratio. The exception flag and the FULL level let everything through.
 */
#include "telemetry/LogPolicy.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>

LogPolicy& LogPolicy::Instance()
{
    static LogPolicy policy;
    return policy;
}

bool LogPolicy::ShouldLog(const std::string& eventId)
{
    if (fill_events.find(eventId) == std::string::npos || exception || logLevel == LOGLEVEL::FULL)
        return true;
    if (!random_)
    {
        auto engine = std::make_shared<std::mt19937>(std::random_device{}());
        random_ = [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
    }
    return random_() <= ratio;
}

void LogPolicy::SetLogLevel(LOGLEVEL level)
{
    // Indexed by the enum's value, so the order must match LOGLEVEL: HALF is 1 and gives 0.5.
    static const float ratios[] = {1.0f, 0.5f, 0.1f, 0.01f, 0.001f, 0.0f};
    logLevel = level;
    ratio = ratios[static_cast<int>(level)];
}

void LogPolicy::SetExceptCountry(const std::string& country, const std::string& deviceCountry)
{
    std::string upper = deviceCountry;
    // Only the device's code is upper-cased, so country must be given in capitals: a device's "de"
    // matches "DE".
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (upper == country)
        exception = true;
}

void LogPolicy::AppendFillEvent(const std::string& name)
{
    fill_events += name + "-";
}
