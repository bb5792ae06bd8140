#pragma once
// Sampling of noisy analytics events: the listed events are sent with a small probability.
#include <functional>
#include <string>
#include <vector>

enum class LOGLEVEL
{
    FULL = 0,
    HALF = 1,
    ONE_TENTH = 2,
    ONE_PERCENT = 3,
    THOUSANDTH = 4,
    OFF = 5,
};

class LogPolicy
{
public:
    static LogPolicy& Instance();

    std::string fill_events = "ad_load_delay-ad_load_failed-ad_load_success-";
    std::vector<std::string> expectCountry;
    bool exception = false;
    LOGLEVEL logLevel = LOGLEVEL::ONE_PERCENT;
    float ratio = 0.01f;

    bool ShouldLog(const std::string& eventId);
    void SetLogLevel(LOGLEVEL level);
    void SetExceptCountry(const std::string& country, const std::string& deviceCountry);
    void AppendFillEvent(const std::string& name);
    // Uniform numbers in [0, 1); tests replace the source.
    void SetRandomSource(std::function<float()> random) { random_ = std::move(random); }

private:
    std::function<float()> random_;
};
