/*
 * Holds one process-wide set of build values that can be filled from JSON or changed key by key.
 * Load hands the text of each entry to Override, so both routes share the same checks and
 * conversions. Override changes the object at once, while Load works on a copy and commits it only
 * after every entry has passed.
 */
#include "shell/base/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <charconv>

BuildSettings& BuildSettings::Instance()
{
    static BuildSettings settings;
    return settings;
}

// Lets Load tell an unknown key from a bad value; a key added to Override must be listed here too,
// or Load refuses it.
bool BuildSettings::IsKnownKey(const std::string& key)
{
    for (const char* known : {"event_server_url", "probe_url", "app_id", "feedback_mail", "store_url",
                              "tracking", "remote_config_file", "remote_config_url"})
        if (key == known)
            return true;
    return false;
}

bool BuildSettings::Override(const std::string& key, const std::string& value)
{
    if (key == "event_server_url")
        event_server_url = value;
    else if (key == "probe_url")
        probe_url = value;
    else if (key == "app_id")
        app_id = value;
    else if (key == "feedback_mail")
        feedback_mail = value;
    else if (key == "store_url")
        store_url = value;
    else if (key == "remote_config_file")
        remote_config_file = value;
    else if (key == "remote_config_url")
        remote_config_url = value;
    else if (key == "tracking")
    {
        int parsed = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // The whole text must read as 0 or 1: "1x" stops before the end, and an empty text or "2"
        // is refused as well.
        if (ec != std::errc() || ptr != value.data() + value.size() || (parsed != 0 && parsed != 1))
            return false;
        tracking = parsed;
    }
    else
        return false;
    return true;
}

bool BuildSettings::Load(const std::string& json, std::string& error)
{
    // With exceptions off, malformed text yields a discarded value, which is not an object.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object())
    {
        error = "not a JSON object";
        return false;
    }
    BuildSettings loaded = *this;
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        if (!IsKnownKey(it.key()))
        {
            error = "unknown key \"" + it.key() + "\"";
            return false;
        }
        std::string value = it->is_string()           ? it->get<std::string>()
                            : it->is_number_integer() ? it->dump()
                                                      : "";
        if ((!it->is_string() && !it->is_number_integer()) || !loaded.Override(it.key(), value))
        {
            error = "bad value for \"" + it.key() + "\"";
            return false;
        }
    }
    *this = loaded;
    return true;
}
