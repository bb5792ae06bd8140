#pragma once
// The one reader of settings that hold whole numbers separated by "|" (the capacity offer's
// "limit", the remote "adconfig" and "initconfig"), for stored and remote texts alike.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using SettingNumbers = std::array<int32_t, 3>;

// Exactly three decimal numbers from 0 to 2^31 - 1 separated by "|"; spaces around a number are
// allowed. None for anything else, with `why` saying what is wrong.
std::optional<SettingNumbers> ParseSettingNumbers(std::string_view text, std::string& why);

// The stored form: "a|b|c", no spaces.
std::string FormatSettingNumbers(const SettingNumbers& numbers);
