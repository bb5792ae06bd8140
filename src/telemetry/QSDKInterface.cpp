/*
 * Routes events through one default sender, built on first use, to the statistics controller; with
 * no live controller the event is dropped.
 */
#include "telemetry/QSDKInterface.h"

#include "telemetry/StatisticsController.h"

QSDKInterface& QSDKInterface::Instance()
{
    static QDefaultSDK instance;
    return instance;
}

void QDefaultSDK::SendEvent(const std::string& key, const EventParams& param)
{
    if (StatisticsController* controller = StatisticsController::InstanceNotAutoCreate())
        controller->LogEventWithParam(key, param);
}
