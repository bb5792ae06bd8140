/*
 * Converts a Man to and from JSON: an absent name is written as null, and null or a missing key
 * reads back as absent.
 */
#include "level/codec/Man.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::ordered_json& j, const Man& man)
{
    j = nlohmann::ordered_json::object();
    j["name"] = man.name ? nlohmann::ordered_json(*man.name) : nlohmann::ordered_json(nullptr);
}

void from_json(const nlohmann::ordered_json& j, Man& man)
{
    auto it = j.find("name");
    if (it == j.end() || it->is_null())
        man.name.reset();
    else
        man.name = it->get<std::string>();
}
