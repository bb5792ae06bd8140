#pragma once
// The analytics client of the game: starts the service, counts launches for the lifecycle
// events, and hands every event to the gateway.
#include "engine/services/AnalyticsService.h"
#include "shell/base/SceneSingleton.h"
#include "telemetry/EventParams.h"

#include <string>

class StatisticsController : public SceneSingleton<StatisticsController>
{
public:
    // Starts `service` (owned by the caller, alive for the run), sends the launch events and,
    // once the service is ready, the first-open report.
    void StartClient(AnalyticsService* service);
    void LogEventWithParam(const std::string& key, const EventParams& param);
    void SetUserProperty(const std::string& name, const std::string& value);

    // The launch and retention counters; run once per launch by StartClient.
    void CountLaunch();

    // Reports the first opening once per install ("first_open_logged"); StartClient runs it on
    // the main thread once the analytics service is ready.
    void logFirstOpen();
    // The same with a tracking-consent device id.
    void logFirstOpenATT(const std::string& idfa);

private:
    // Static: the answer may arrive after this component is gone, and is stored all the same.
    static void OnFirstOpenResult(bool result);

    // One report at a time: a second trigger while one is on its way would send it twice.
    static inline bool firstOpenPending_ = false;
};
