/*
 * Starts the analytics gateway, counts launches in the key-value store to derive milestone and
 * retention events, and reports the first opening until one report succeeds. StartClient registers
 * the ready callback, starts the gateway, then counts the launch; the callback queues logFirstOpen
 * through WebRequests. Both first-open reports share a pending flag and a stored flag, so one in
 * flight or already successful blocks the other.
 */
#include "telemetry/StatisticsController.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/base/BuildSettings.h"
#include "telemetry/AnalyticsGateway.h"
#include "telemetry/NetworkUtils.h"

namespace
{
// Calendar days between two instants on the device's local calendar.
int64_t CalendarDaysBetween(int64_t fromUtcSeconds, int64_t toUtcSeconds)
{
    const Clock& clock = Engine::Current().GetClock();
    auto localDay = [&](int64_t utc)
    {
        // The offset is looked up for each instant, so a daylight-saving change between the two
        // does not shift either day.
        int64_t local = utc + clock.LocalOffsetSeconds(utc);
        // Integer division truncates towards zero, so negative values are shifted to round down:
        // -1 gives (-1 - 86399) / 86400 = -1, the day before day 0.
        return local >= 0 ? local / 86'400 : (local - 86'399) / 86'400;
    };
    return localDay(toUtcSeconds) - localDay(fromUtcSeconds);
}
} // namespace

void StatisticsController::StartClient(AnalyticsService* service)
{
    // Readiness may be reported from the service's own thread; the report starts on the main one.
    WebRequests* requests = &WebRequests::Get();
    firstOpenPending_ = false;
    // Registered before Start, so the callback is in place even if readiness comes during that
    // call.
    AnalyticsGateway::Instance().OnReady(
        [requests]
        {
            requests->Post(
                []
                {
                    if (StatisticsController* controller = InstanceNotAutoCreate())
                        controller->logFirstOpen();
                });
        });
    AnalyticsGateway::Instance().Start(service);
    CountLaunch();
}

void StatisticsController::CountLaunch()
{
    KeyValueStore& store = KeyValueStore::Shared();
    int n = store.GetInt("uac_open_times", 0);
    store.SetInt("uac_open_times", n + 1);
    // n is the count before this launch, so 9 means the tenth launch and 2 the third.
    if (n == 9)
        LogEventWithParam("open_time_ten", {});
    if (n == 2)
        LogEventWithParam("open_time_three", {});

    int first = store.GetInt("uac_first_open_time", -1);
    int d1 = store.GetInt("uac_retention_day1_logged", 0);
    int wk = store.GetInt("uac_retention_week_logged", 0);
    int64_t now = Engine::Current().GetClock().UtcSeconds();
    if (first == -1 || (d1 == 1 && wk == 1))
    {
        store.SetInt("uac_first_open_time", static_cast<int>(now));
        store.Save();
        return;
    }
    // Calendar days, not 24-hour spans: a first open at 23:50 and a return at 00:10 give 1, which
    // sends both retention events. A first return on day 3 sends only retention_week. The stored
    // flags keep either event from being sent again.
    int64_t days = CalendarDaysBetween(first, now);
    if (d1 == 0 && days == 1)
    {
        LogEventWithParam("retention_day1", {});
        store.SetInt("uac_retention_day1_logged", 1);
    }
    if (wk == 0 && days >= 1 && days <= 6)
    {
        LogEventWithParam("retention_week", {});
        store.SetInt("uac_retention_week_logged", 1);
    }
    store.Save();
}

void StatisticsController::LogEventWithParam(const std::string& key, const EventParams& param)
{
    AnalyticsGateway::Instance().LogEvent(key, param);
}

void StatisticsController::SetUserProperty(const std::string& name, const std::string& value)
{
    AnalyticsGateway::Instance().SetUserProperty(name, value);
}

void StatisticsController::logFirstOpen()
{
    const std::string& appId = BuildSettings::Instance().app_id;
    if (appId.empty())
    {
        Log::Warning("appid not configured!");
        return;
    }
    if (KeyValueStore::Shared().GetInt("first_open_logged", 0) == 1 || firstOpenPending_)
        return;
    Log::Info("will log first open");
    // Set before the request: a result delivered during the call clears the flag, and setting it
    // afterwards would leave it stuck at true.
    firstOpenPending_ = true;
    NetworkUtils::ReportZOLTFirstOpen(appId, &StatisticsController::OnFirstOpenResult);
}

void StatisticsController::logFirstOpenATT(const std::string& idfa)
{
    const std::string& appId = BuildSettings::Instance().app_id;
    if (appId.empty())
    {
        Log::Warning("appid not configured!");
        return;
    }
    if (KeyValueStore::Shared().GetInt("first_open_logged", 0) == 1 || firstOpenPending_)
        return;
    Log::Info("will log firstopen(ATT)");
    firstOpenPending_ = true;
    NetworkUtils::ReportZOLTFirstOpenATT(appId, idfa, &StatisticsController::OnFirstOpenResult);
}

// A failure clears the pending flag and stores nothing, so a later trigger can report again.
void StatisticsController::OnFirstOpenResult(bool result)
{
    firstOpenPending_ = false;
    Log::Info("firstopen log result is:{0}", result ? "True" : "False");
    if (!result)
        return;
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetInt("first_open_logged", 1);
    store.Save();
}
