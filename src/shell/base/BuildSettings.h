#pragma once
// Values of the build (the event server, the connectivity probe, the app id, the feedback
// address, the store listing, whether the advertising id may be used), read from the resource
// "settings" and overridable on the command line.
#include <map>
#include <string>

class BuildSettings
{
public:
    static BuildSettings& Instance();

    // Reads a JSON object of texts and integers; on a malformed text keeps the defaults and
    // answers false with the reason in `error`.
    bool Load(const std::string& json, std::string& error);
    // `--setting KEY=VALUE`; an unknown key answers false.
    bool Override(const std::string& key, const std::string& value);

    std::string event_server_url;
    std::string probe_url;
    std::string app_id;
    std::string feedback_mail;
    std::string store_url;
    int tracking = 0;
    // Where remote configuration comes from: a JSON file of texts, or an address serving one.
    std::string remote_config_file;
    std::string remote_config_url;

    static bool IsKnownKey(const std::string& key);
};
