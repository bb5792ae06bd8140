#pragma once
// MD5 digests as 32 lowercase hexadecimal digits.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::string Md5Hex(std::span<const uint8_t> bytes);
std::string Md5Hex(std::string_view text);
