#pragma once
// Samples, caches until the analytics service is ready, converts and delivers events. The
// service reports readiness from its own task, so the cache and the ready flag share a lock.
#include "engine/services/AnalyticsService.h"
#include "telemetry/EventParams.h"

#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct PendingEvent
{
    std::string eventId;
    EventParams attributes;
};

struct AttrEvent
{
    std::string eventId;
    std::string value;
};

class AnalyticsGateway
{
public:
    static AnalyticsGateway& Instance();

    // Starts the service's dependency check; events flow once it answers ready.
    void Start(AnalyticsService* service);
    void LogEvent(const std::string& eventId, const EventParams& attributes);
    void SetUserProperty(const std::string& name, const std::string& value);
    // Runs at once when already ready.
    void OnReady(std::function<void()> callback);
    bool IsReady();
    size_t CachedCount();
    // Forgets the service and everything cached; for tests and the end of a run.
    void Reset();

    static AnalyticsParams Convert(const EventParams& attributes);

private:
    void MarkReady();
    void Deliver(const std::variant<PendingEvent, AttrEvent>& item);

    std::recursive_mutex lock_;
    AnalyticsService* service_ = nullptr;
    bool ready_ = false;
    std::vector<std::variant<PendingEvent, AttrEvent>> cache_;
    std::vector<std::function<void()>> readyCallbacks_;
};
