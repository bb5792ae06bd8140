#pragma once
// The analytics service the game reports to, and a local one that appends every delivered event
// as one JSON line, so that a desktop build keeps a readable record of what it reported.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService
{
public:
    virtual ~AnalyticsService() = default;
    // Checks what the service needs and answers once, possibly from another thread.
    virtual void CheckDependencies(std::function<void(bool ready)> onDone) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class JsonLinesAnalyticsService final : public AnalyticsService
{
public:
    // `nowSeconds` stamps each line; the engine's clock in the game, a fixed one in tests.
    JsonLinesAnalyticsService(std::string path, std::function<double()> nowSeconds);

    void CheckDependencies(std::function<void(bool ready)> onDone) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    const std::string& Path() const { return path_; }

private:
    void Append(const std::string& line);

    std::string path_;
    std::function<double()> nowSeconds_;
    std::ofstream out_;
    bool failed_ = false;
};
