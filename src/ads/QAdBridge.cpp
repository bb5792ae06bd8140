#include "ads/QAdBridge.h"

#include "telemetry/StatisticsController.h"

void QAdBridge::SendEvent(const std::string& key, const EventParams& param)
{
    if (StatisticsController* controller = StatisticsController::InstanceNotAutoCreate())
        controller->LogEventWithParam(key, param);
}
