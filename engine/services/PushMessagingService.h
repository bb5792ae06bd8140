#pragma once
// The push-messaging service: a registration token, then messages as they arrive. A desktop has
// no push channel, so this one never raises either event.
#include "engine/core/Event.h"

#include <string>

class PushMessagingService
{
public:
    Event<const std::string&> OnTokenReceived;
    Event<const std::string&> OnMessageReceived;
};
