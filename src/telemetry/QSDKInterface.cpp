#include "telemetry/QSDKInterface.h"

#include "ads/QAdBridge.h"

QSDKInterface& QSDKInterface::Instance()
{
    static QDefaultSDK instance;
    return instance;
}

void QDefaultSDK::SendEvent(const std::string& key, const EventParams& param)
{
    QAdBridge::SendEvent(key, param);
}
