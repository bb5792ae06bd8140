/*
 * Splits the list text into lines and each line at '|' into a path and a bundle name, both
 * trimmed. Empty text gives none, whereas text with only blank lines gives an empty list.
 */
#include "level/runtime/AssetConfigTools.h"

#include "engine/resources/Resources.h"

#include <sstream>
#include <stdexcept>

namespace
{
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
} // namespace

std::optional<std::vector<AssetConfig>> AssetConfigTools::LoadAssetBundleConfig()
{
    std::optional<std::string> text = Resources::LoadText("Config/build_info_temp");
    if (!text)
        return std::nullopt;
    return ParseConfig(*text);
}

std::optional<std::vector<AssetConfig>> AssetConfigTools::ParseConfig(const std::string& config)
{
    if (config.empty())
        return std::nullopt;
    std::vector<AssetConfig> result;
    std::istringstream in(config);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counted before blank lines are skipped, so the number in the error matches the text.
        ++number;
        line = Trim(line);
        if (line.empty())
            continue;
        std::vector<std::string> pieces;
        std::string piece;
        std::istringstream parts(line);
        // Empty pieces are dropped, so "a||b" reads as "a" and "b", while "a |" leaves one piece
        // and throws. Pieces after the second are ignored.
        while (std::getline(parts, piece, '|'))
            if (!piece.empty())
                pieces.push_back(piece);
        if (pieces.size() < 2)
            throw std::invalid_argument("asset bundle list line " + std::to_string(number) +
                                        " has no bundle name: '" + line + "'");
        result.push_back({Trim(pieces[0]), Trim(pieces[1])});
    }
    return result;
}
