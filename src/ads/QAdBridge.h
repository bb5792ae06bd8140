#pragma once
// The bridge between the game's advert calls and the advert manager; it also carries analytics
// events to the statistics controller.
#include "telemetry/EventParams.h"

#include <string>

class QAdBridge
{
public:
    static void SendEvent(const std::string& key, const EventParams& param);
};
