#pragma once
// A prefab that cannot be built: the message names the file, the node and what is wrong.
#include <stdexcept>
#include <string>

class PrefabError : public std::runtime_error
{
public:
    explicit PrefabError(const std::string& message) : std::runtime_error(message) {}
};
