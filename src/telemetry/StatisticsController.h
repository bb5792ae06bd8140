#pragma once
// The analytics client of the game: starts the service, counts launches for the lifecycle
// events, and hands every event to the gateway.
#include "engine/services/AnalyticsService.h"
#include "shell/SceneSingleton.h"
#include "telemetry/EventParams.h"

#include <string>

class StatisticsController : public SceneSingleton<StatisticsController>
{
public:
    // Starts `service` (owned by the caller, alive for the run) and sends the launch events.
    void StartClient(AnalyticsService* service);
    void LogEventWithParam(const std::string& key, const EventParams& param);
    void SetUserProperty(const std::string& name, const std::string& value);

    // The launch and retention counters; run once per launch by StartClient.
    void CountLaunch();
};
