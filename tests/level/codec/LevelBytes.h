/*
 * Turns readable hex text into bytes and bytes into packs for the codec tests. Hex feeds
 * DecodePack, and kExamplePack is the shared sample for both directions.
 */
#pragma once
// Byte fixtures for the pack tests, written as hex text.
#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Pairs digits into bytes, high half first: "A3" gives 10 * 16 + 3 = 163. Other characters are
// skipped, even between two halves, and a last digit without a partner is dropped.
inline std::vector<std::uint8_t> Hex(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : text)
    {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : -1;
        if (digit < 0)
            continue;
        if (high < 0)
        {
            high = digit;
        }
        else
        {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

inline std::unique_ptr<LevelMapFile> DecodePack(const std::vector<std::uint8_t>& bytes)
{
    return JsonHelper::ToObjectByMessagePack<LevelMapFile>(bytes);
}

// Pack "1" with level "1-1": the worked example of a single ground tile.
constexpr std::string_view kExamplePack =
    "92 81 A3 31 2D 31 92 81 A3 4F 6E 65 81 A3 30 2C 30 92 00 92 01 A1 61 C0 A1 31";
