#pragma once
// Parameters of an analytics event, in the order they were added.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using EventValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;
using EventParams = std::vector<std::pair<std::string, EventValue>>;
