#pragma once
// Facts about the device that reports describe it by.
#include <string>

class DeviceInfo
{
public:
    // Two upper-case letters from the region of a language tag ("en-US" → "US"; "zh-Hans-CN" →
    // "CN"); empty when the tag names no region.
    static std::string CountryFromLanguageTag(const std::string& tag);
    // The device's country from its language; "US" when it names none.
    static std::string CountryCode();
    // The machine's product name, or its architecture when that is unknown.
    static std::string DeviceModel();
    // The operating system's name and release, as "Linux 6.1.0-13-amd64".
    static std::string OperatingSystem();
};
