#pragma once
// Where the game's analytics events leave for the platform. The default variant hands them to
// the statistics controller.
#include "telemetry/EventParams.h"

#include <map>
#include <memory>
#include <string>

class QSDKInterface
{
public:
    virtual ~QSDKInterface() = default;
    static QSDKInterface& Instance();

    virtual void SendEvent(const std::string& key, const EventParams& param) = 0;
    virtual void SendEvent(const std::string& key, const std::map<std::string, std::string>& param) {}
    virtual void ShowVedio() {}
};

class QDefaultSDK final : public QSDKInterface
{
public:
    void SendEvent(const std::string& key, const EventParams& param) override;
};
