#pragma once
// A one-field record that only development test code writes.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

class Man
{
public:
    std::optional<std::string> name;
};

void to_json(nlohmann::ordered_json& j, const Man& man);
void from_json(const nlohmann::ordered_json& j, Man& man);
