#pragma once
// Where the device's advertising id comes from. The answer may arrive later and on another
// thread.
#include <functional>
#include <string>

struct AdvertisingIdAnswer
{
    bool trackingEnabled = false;
    std::string id;
    // Why there is no id, when tracking is not enabled.
    std::string error;
};

class AdvertisingIdSource
{
public:
    virtual ~AdvertisingIdSource() = default;
    // Whether this device has advertising ids at all.
    virtual bool Supported() const = 0;
    virtual void Request(std::function<void(const AdvertisingIdAnswer&)> onAnswer) = 0;
};
